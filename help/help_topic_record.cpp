/*
 * Turns the stored bytes of one topic into a HelpTopic, or into nothing as soon as a check fails.
 * readTopicRecord reads the fixed header first, because its lengths and link code give the size of
 * the body, which holds the link records, then the picture part, then the flag part. The links are
 * cut out and checked against the window, and expandParts then fills one cell and one flag byte
 * for each place in the window.
 */
#include "help/help_topic_record.h"

#include <span>
#include <vector>

#include "help/help_bytes.h"
#include "help/help_compression.h"

namespace tkrx {
namespace {

// The link code is one byte, so the link records of a topic never pass their limit.
static_assert((0xFF - 1) * placedLinkSize <= mostLinkBytes);

// Each link record, placed or default, ends in flags, hot letter and target.
HelpLink linkTail(std::span<const std::uint8_t> record) {
  HelpLink link;
  link.flags = record[0];
  link.hotLetter = record[1];
  link.target = textAt(record, 2, topicNameLength);
  return link;
}

// A default link record is a tail alone, while a placed one puts its place, length and highlight
// in front, so the tail starts at the difference of the two sizes.
HelpLink placedLink(std::span<const std::uint8_t> record) {
  HelpLink link = linkTail(record.subspan(placedLinkSize - defaultLinkSize));
  link.row = record[0];
  link.column = record[1];
  link.length = record[2];
  link.highlight = record[3];
  return link;
}

// The last column of a link is column + length - 1: in a window 2 wide, column 2 with length 2
// would end in column 3 and is refused.
bool insideWindow(const HelpLink& link, const HelpTopic& topic) {
  return link.row >= 1 && link.row <= topic.height && link.column >= 1 && link.length >= 1 &&
         link.column + link.length - 1 <= topic.width;
}

// The cell flags of a pair-format topic: the part expands either to one byte a
// cell (in whole units, so one byte more for an odd count of cells) or to one
// unit a cell whose first byte is the flag. Its length tells which.
std::optional<std::vector<std::uint8_t>> pairCellFlags(std::vector<std::uint8_t> expanded,
                                                       std::size_t cells) {
  // Three cells give 6 bytes here and 4 below, where the fourth is dropped. For one cell both
  // sizes are 2, and either way the first byte is taken.
  if (expanded.size() == cells * 2) {
    std::vector<std::uint8_t> flags(cells);
    for (std::size_t at = 0; at < cells; ++at) {
      flags[at] = expanded[at * 2];
    }
    return flags;
  }
  if (expanded.size() == (cells + 1) / 2 * 2) {
    expanded.resize(cells);
    return expanded;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> cellFlags(HelpFormat format,
                                                   std::span<const std::uint8_t> flagPart,
                                                   std::size_t cells) {
  if (format == HelpFormat::planes) {
    auto flags = expandPart(format, flagPart, cells);
    return flags && flags->size() == cells ? flags : std::nullopt;
  }
  auto expanded = expandPart(format, flagPart, cells * 2);
  return expanded ? pairCellFlags(std::move(*expanded), cells) : std::nullopt;
}

// The picture and flag parts expanded into the topic's cells.
bool expandParts(HelpTopic& topic, std::span<const std::uint8_t> picturePart,
                 std::span<const std::uint8_t> flagPart) {
  const std::size_t cells = static_cast<std::size_t>(topic.height) * topic.width;
  const auto picture = expandPart(topic.format, picturePart, cells * 2);
  auto flags = cellFlags(topic.format, flagPart, cells);
  if (!picture || picture->size() != cells * 2 || !flags) {
    return false;
  }
  topic.cells.resize(cells);
  for (std::size_t at = 0; at < cells; ++at) {
    // Pairs hold character and attribute side by side. Planes hold all the characters first, so
    // with 2 cells the attribute of cell 0 is byte 2.
    topic.cells[at] = topic.format == HelpFormat::pairs
                          ? Cell{(*picture)[at * 2], (*picture)[at * 2 + 1]}
                          : Cell{(*picture)[at], (*picture)[cells + at]};
  }
  topic.cellFlags = std::move(*flags);
  return true;
}

}  // namespace

std::optional<HelpTopic> readTopicRecord(HelpFileReader& reader, HelpFormat format,
                                         std::uint32_t offset) {
  std::vector<std::uint8_t> header(topicHeaderSize);
  if (reader.read(offset, header) != header.size()) {
    return std::nullopt;
  }
  HelpTopic topic;
  topic.format = format;
  const std::size_t pictureLength = wordAt(header, 0);
  const std::size_t flagLength = wordAt(header, 2);
  topic.height = header[6];
  topic.width = header[7];
  topic.fixedPosition = (header[8] & fixedPositionBit) != 0;
  topic.top = header[8] & ~fixedPositionBit;
  topic.left = header[9];
  const int linkCode = header[10];
  // Code 1 means one default link, and a code n from 2 up means n - 1 placed links, so 5 means
  // four.
  const std::size_t linkBytes = linkCode == 1   ? defaultLinkSize
                                : linkCode >= 2 ? (linkCode - 1) * placedLinkSize
                                                : 0;
  if (topic.height < 1 || topic.height > helpMostRows || topic.width < 1 ||
      topic.width > helpMostColumns || pictureLength > mostPartBytes ||
      flagLength > mostPartBytes) {
    return std::nullopt;
  }

  std::vector<std::uint8_t> body(linkBytes + pictureLength + flagLength);
  // The offset is widened before the header size is added, so a sum past 32 bits does not wrap.
  if (reader.read(static_cast<std::uint64_t>(offset) + topicHeaderSize, body) != body.size()) {
    return std::nullopt;
  }
  const std::span<const std::uint8_t> bytes(body);
  if (linkCode == 1) {
    topic.defaultLink = linkTail(bytes);
  }
  // Code 1 sets linkBytes too, so without the test on linkCode a default link would be read as a
  // placed one.
  for (std::size_t at = 0; linkCode >= 2 && at < linkBytes; at += placedLinkSize) {
    topic.placedLinks.push_back(placedLink(bytes.subspan(at, placedLinkSize)));
    if (!insideWindow(topic.placedLinks.back(), topic)) {
      return std::nullopt;
    }
  }
  if (!expandParts(topic, bytes.subspan(linkBytes, pictureLength),
                   bytes.subspan(linkBytes + pictureLength, flagLength))) {
    return std::nullopt;
  }
  return topic;
}

}  // namespace tkrx
