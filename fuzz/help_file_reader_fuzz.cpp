// The help file reader over any TKRX.HLP: the index, then every topic it names, read and laid
// out on the display as the help viewer does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch_directory.h"
#include "help/help_cells.h"
#include "help/help_file.h"
#include "help/help_links.h"
#include "help/help_placement.h"
#include "screen/screen_test_support.h"

namespace {

using namespace tkrx;

// The entries of the index as the bytes hold them, at most this many.
constexpr std::size_t entriesTried = 64;

std::uint32_t longAt(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

void showTopic(const HelpTopic& topic, const Display& display) {
  const std::optional<WindowPlace> place = placeHelpWindow(topic, 12, 40, 10);
  if (!place) {
    return;
  }
  buildHelpCells(topic, *place, display);
  std::vector<ShownLink> links = showLinks(topic, *place, display);
  findNeighbours(links);
  for (int selected = 0; selected < static_cast<int>(links.size()); ++selected) {
    for (LinkDirection direction :
         {LinkDirection::up, LinkDirection::down, LinkDirection::left, LinkDirection::right}) {
      linkToward(links, selected, direction);
    }
    linkWithHotLetter(links, selected, links[static_cast<std::size_t>(selected)].hotLetter);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  scratchDirectory().write("TKRX.HLP", bytes);
  HeadlessScreen headless;
  DosFileSystem dos;
  HelpFile help(dos, HelpSearch{});
  help.setHelpFile("TKRX.HLP");
  if (help.open() != HelpOpening::opened) {
    return 0;
  }
  const std::uint64_t indexOffset = longAt(bytes, 2);
  for (std::uint64_t at = indexOffset, tried = 0;
       at + indexRecordSize <= size && tried < entriesTried; at += indexRecordSize, ++tried) {
    const std::string name(bytes.substr(at, topicNameLength));
    // The entry as stored, and the one a search by its name finds when that is another.
    const HelpIndexEntry entry{name, longAt(bytes, at + topicNameLength)};
    const HelpIndexEntry* found = help.findTopic(name);
    for (const HelpIndexEntry* each : {&entry, found}) {
      if (each == &entry || (each != nullptr && each->offset != entry.offset)) {
        if (const std::optional<HelpTopic> topic = help.readTopic(*each)) {
          showTopic(*topic, headless.display);
        }
      }
    }
  }
  help.close();
  return 0;
}
