#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "help/help_file.h"
#include "help/help_format.h"

namespace tkrx {

// The help file written, the way the viewer reads it: by the help compiler for
// the program's help and by the tests, which also make broken files with it.

// A topic record as stored, its parts compressed and its links written already.
struct StoredTopic {
  int height = 1;
  int width = 1;
  std::uint8_t top = 0;  // with fixedPositionBit for a window that stays put
  std::uint8_t left = 0;
  int linkCode = 0;
  std::string links;
  std::string picture;
  std::string flags;
};

std::string encodeTopicRecord(const StoredTopic& topic);
std::string encodePlacedLink(const HelpLink& link);
std::string encodeDefaultLink(const HelpLink& link);

// A topic in its own format, each part with runs where they are shorter. In
// the pair format the cell flags are one byte a cell.
std::string encodeTopic(const HelpTopic& topic);

// The magic word and the index offset.
std::string encodeHelpHeader(std::uint16_t magic, std::uint32_t indexOffset);

// A whole file: the header, the topic records, then the index in the order
// given (sorted or not).
std::string encodeHelpFile(std::uint16_t magic,
                           const std::vector<std::pair<std::string, std::string>>& records);

// The help file of named topics, all in one format; the index sorted by name,
// as the viewer's search needs it.
std::string helpFileImage(HelpFormat format, std::vector<std::pair<std::string, HelpTopic>> topics);

}  // namespace tkrx
