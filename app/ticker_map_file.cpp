#include "app/ticker_map_file.h"

#include "app/settings.h"
#include "files/text_file.h"
#include "screen/screen.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// One more than the longest line taken, so that a longer one is seen, not cut unseen.
constexpr int mapRecordLength = static_cast<int>(longestMapLine) + 1;

}  // namespace

bool tickerMapNamed(const FixedText& name) {
  return name.at(1) != ' ';
}

std::optional<MapStop> readTickerMap(FileTable& files, const FixedText& name, PriceFormat format,
                                     std::string_view currency, TickerMap& map, Screen& screen) {
  const std::string shownName = trimTrailing(name).str();
  TextFile file(files, name, mapRecordLength);
  file.rewind();
  const DosError opened = files.errorCode();
  if (opened != noError && opened != endOfFile) {
    return MapStop{opened, shownName, tickerMapHint};
  }
  int lineNumber = 0;
  while (!file.atEnd()) {
    screen.checkBreak();
    file.readNext();
    // The end of a pipe comes as a read that takes no line.
    if (files.errorCode() == endOfFile) {
      break;
    }
    if (files.errorCode() != noError) {
      return MapStop{files.errorCode(), shownName, tickerMapHint};
    }
    ++lineNumber;
    const std::string line = trimTrailing(file.record()).str();
    if (const std::optional<MapFault> fault = addMapLine(map, line, format, currency)) {
      return MapStop{invalidData,
                     shownName + " line " + std::to_string(lineNumber) + ": " + quotedLine(line),
                     mapFaultHint(*fault)};
    }
  }
  return std::nullopt;
}

}  // namespace tkrx
