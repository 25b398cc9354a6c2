/*
 * Turns topics into the bytes of a help file, from the inside out. encodeTopic writes the links,
 * compresses the picture and the flags and hands them to encodeTopicRecord; encodeHelpFile joins
 * finished records and notes where each one starts. helpFileImage drives both for a set of named
 * topics. Records and files can also be encoded from ready-made parts, which are stored without
 * checks.
 */
#include "help/help_encoder.h"

#include <algorithm>

#include "help/help_bytes.h"
#include "help/help_compression.h"

namespace tkrx {
namespace {

// The 10 bytes both kinds of link end with; a placed link has 4 bytes of position, length and
// highlight before them.
std::string linkTail(const HelpLink& link) {
  std::string bytes;
  putByte(bytes, link.flags);
  putByte(bytes, link.hotLetter);
  putName(bytes, link.target);
  return bytes;
}

// Placed links are counted from 2 because 1 means a default link: three placed links give 4, and
// no links at all give 0.
int linkCodeOf(const HelpTopic& topic) {
  if (topic.defaultLink) {
    return 1;
  }
  return topic.placedLinks.empty() ? 0 : static_cast<int>(topic.placedLinks.size()) + 1;
}

}  // namespace

std::string encodeTopicRecord(const StoredTopic& topic) {
  std::string record;
  // These lengths count compressed bytes, since the parts follow one another without a separator
  // and the flags start where the picture's length ends.
  putWord(record, static_cast<std::uint32_t>(topic.picture.size()));
  putWord(record, static_cast<std::uint32_t>(topic.flags.size()));
  putWord(record, 0);
  for (const int value :
       {topic.height, topic.width, int{topic.top}, int{topic.left}, topic.linkCode}) {
    putByte(record, value);
  }
  return record + topic.links + topic.picture + topic.flags;
}

std::string encodePlacedLink(const HelpLink& link) {
  std::string bytes;
  for (const int value : {link.row, link.column, link.length, int{link.highlight}}) {
    putByte(bytes, value);
  }
  return bytes + linkTail(link);
}

std::string encodeDefaultLink(const HelpLink& link) {
  return linkTail(link);
}

std::string encodeTopic(const HelpTopic& topic) {
  std::string links = topic.defaultLink ? encodeDefaultLink(*topic.defaultLink) : "";
  for (const HelpLink& link : topic.placedLinks) {
    links += encodePlacedLink(link);
  }
  const bool pairs = topic.format == HelpFormat::pairs;
  // The planes keep all characters before all attributes, while the picture alternates them. A and
  // B in 0x07 are A, B, 0x07, 0x07 in the plane format and A, 0x07, B, 0x07 in the pair format.
  std::string characters;
  std::string attributes;
  std::string picture;
  for (const Cell& cell : topic.cells) {
    putByte(characters, cell.character);
    putByte(attributes, cell.attribute);
    putByte(picture, cell.character);
    putByte(picture, cell.attribute);
  }
  const std::string flags(topic.cellFlags.begin(), topic.cellFlags.end());
  return encodeTopicRecord(
      {.height = topic.height,
       .width = topic.width,
       .top = static_cast<std::uint8_t>(topic.top | (topic.fixedPosition ? fixedPositionBit : 0)),
       .left = static_cast<std::uint8_t>(topic.left),
       .linkCode = linkCodeOf(topic),
       .links = links,
       .picture = pairs ? pairPart(picture) : planePart(characters + attributes),
       .flags = pairs ? pairPart(flags) : planePart(flags)});
}

std::string encodeHelpHeader(std::uint16_t magic, std::uint32_t indexOffset) {
  std::string header;
  putWord(header, magic);
  putLong(header, indexOffset);
  return header;
}

std::string encodeHelpFile(std::uint16_t magic,
                           const std::vector<std::pair<std::string, std::string>>& records) {
  std::string body;
  std::string index;
  for (const auto& [name, record] : records) {
    putName(index, name);
    // Offsets count from the start of the file, so this must be taken before the record joins the
    // body: the first record lies right after the header.
    putLong(index, static_cast<std::uint32_t>(helpHeaderSize + body.size()));
    body += record;
  }
  return encodeHelpHeader(magic, static_cast<std::uint32_t>(helpHeaderSize + body.size())) + body +
         index;
}

std::string helpFileImage(HelpFormat format,
                          std::vector<std::pair<std::string, HelpTopic>> topics) {
  std::vector<std::pair<std::string, std::string>> records;
  for (auto& [name, topic] : topics) {
    std::string stored;
    // Names are padded before sorting, so that the order is that of the names as the index stores
    // them.
    putName(stored, name);
    topic.format = format;
    records.emplace_back(stored, encodeTopic(topic));
  }
  std::sort(records.begin(), records.end());
  return encodeHelpFile(format == HelpFormat::pairs ? pairFormatMagic : planeFormatMagic, records);
}

}  // namespace tkrx
