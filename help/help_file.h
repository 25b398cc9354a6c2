#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file_name.h"
#include "help/help_file_reader.h"
#include "help/help_format.h"
#include "platform/video.h"

namespace tkrx {

// A topic name as the index holds it: upper case, cut or padded with blanks to 8.
std::string topicNameOf(std::string_view name);

struct HelpIndexEntry {
  std::string name;  // 8 characters
  std::uint32_t offset = 0;
  // The link selected when the topic was last left by a link; 1 is the first.
  int rememberedLink = 1;
};

// A cross-reference of a topic. A default link has no place of its own.
struct HelpLink {
  int row = 0;  // within the window, from 1
  int column = 0;
  int length = 0;
  std::uint8_t highlight = 0;
  std::uint8_t flags = 0;
  std::uint8_t hotLetter = ' ';
  std::string target;  // 8 characters
};

// One topic as the file stores it.
struct HelpTopic {
  HelpFormat format = HelpFormat::planes;
  int height = 0;
  int width = 0;
  bool fixedPosition = false;
  int top = 0;
  int left = 0;
  std::optional<HelpLink> defaultLink;
  std::vector<HelpLink> placedLinks;
  std::vector<Cell> cells;              // height x width, row after row
  std::vector<std::uint8_t> cellFlags;  // one a cell, as stored
};

enum class HelpOpening { opened, unavailable, notFound };

// The help file: its name, the index read on first use and kept for the run,
// and the file itself, open only around each use of help.
class HelpFile {
 public:
  HelpFile(DosFileSystem& dos, HelpSearch search) : dos_(dos), search_(std::move(search)) {}

  // A new name drops the index of the file read before.
  void setHelpFile(std::string_view name);

  // Finds and opens the file. The first time (after the name was set) it also
  // reads the header and the index; when that fails (an index of more than
  // mostIndexEntries included) help is unavailable and the next use tries again. Later a file that
  // is not found gives notFound.
  HelpOpening open();
  void close() { reader_.reset(); }

  // The index entry of a topic (8 characters), by bisection over the sorted
  // names; nothing when it is not there.
  HelpIndexEntry* findTopic(std::string_view name);

  // Reads a topic of the open file. A record that is short, breaks a limit (a
  // window beyond 25 x 80, a part beyond 4001 bytes, a link outside the window)
  // or whose parts do not expand to exactly the window's cells (a pair-format
  // topic's flags one byte or one 2-byte unit a cell) gives nothing: the topic
  // is refused.
  std::optional<HelpTopic> readTopic(const HelpIndexEntry& entry);

 private:
  std::optional<HelpFileReader> findFile() const;
  bool readIndex(HelpFileReader& reader);

  DosFileSystem& dos_;
  HelpSearch search_;
  std::string name_;
  bool indexRead_ = false;
  HelpFormat format_ = HelpFormat::planes;
  std::vector<HelpIndexEntry> index_;
  std::optional<HelpFileReader> reader_;
};

}  // namespace tkrx
