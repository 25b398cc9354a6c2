#include "tools/help_writer.h"

#include <algorithm>
#include <set>

namespace tkrx {
namespace {

// A run is worth its three bytes from four copies on; a 0x00 byte is always a run.
constexpr std::size_t shortestRun = 4;
constexpr std::size_t longestRun = 255;

void putWord(std::string& bytes, std::uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8 & 0xFF);
}

void putLong(std::string& bytes, std::uint32_t value) {
  putWord(bytes, value & 0xFFFF);
  putWord(bytes, value >> 16);
}

void putByte(std::string& bytes, int value) {
  bytes += static_cast<char>(value);
}

std::string topicRecord(const HelpTopic& topic) {
  std::vector<std::uint8_t> picture;
  for (const Cell& cell : topic.cells) {
    picture.push_back(cell.character);
  }
  for (const Cell& cell : topic.cells) {
    picture.push_back(cell.attribute);
  }
  const std::string picturePart = planePart(picture);
  const std::string flagPart = planePart(topic.cellFlags);

  std::string record;
  putWord(record, static_cast<std::uint32_t>(picturePart.size()));
  putWord(record, static_cast<std::uint32_t>(flagPart.size()));
  putWord(record, 0);
  putByte(record, topic.height);
  putByte(record, topic.width);
  putByte(record, topic.top | (topic.fixedPosition ? fixedPositionBit : 0));
  putByte(record, topic.left);
  if (topic.defaultLink) {
    putByte(record, 1);
    putByte(record, topic.defaultLink->flags);
    putByte(record, topic.defaultLink->hotLetter);
    record += topic.defaultLink->target;
  } else {
    putByte(record, topic.placedLinks.empty() ? 0 : static_cast<int>(topic.placedLinks.size()) + 1);
  }
  for (const HelpLink& link : topic.placedLinks) {
    for (const int value : {link.row, link.column, link.length, int{link.highlight},
                            int{link.flags}, int{link.hotLetter}}) {
      putByte(record, value);
    }
    record += link.target;
  }
  return record + picturePart + flagPart;
}

}  // namespace

std::vector<std::string> checkHelpTopics(const std::vector<SourceTopic>& topics) {
  std::vector<std::string> errors;
  std::set<std::string> names;
  for (const SourceTopic& source : topics) {
    if (!names.insert(source.name).second) {
      errors.push_back("topic " + source.name + " is there twice");
    }
  }
  for (const SourceTopic& source : topics) {
    std::vector<HelpLink> links = source.topic.placedLinks;
    if (source.topic.defaultLink) {
      links.push_back(*source.topic.defaultLink);
    }
    for (const HelpLink& link : links) {
      if (link.target != returnTopic && names.count(link.target) == 0) {
        errors.push_back("topic " + source.name + " links to " + link.target +
                         ", which is not there");
      }
    }
  }
  return errors;
}

std::string planePart(std::span<const std::uint8_t> bytes) {
  std::string withRuns(1, '\x01');
  for (std::size_t at = 0; at < bytes.size();) {
    const std::uint8_t value = bytes[at];
    std::size_t count = 1;
    while (at + count < bytes.size() && bytes[at + count] == value && count < longestRun) {
      ++count;
    }
    if (value == planeRunMarker || count >= shortestRun) {
      withRuns += std::string{static_cast<char>(planeRunMarker), static_cast<char>(value),
                              static_cast<char>(count)};
    } else {
      withRuns.append(count, static_cast<char>(value));
    }
    at += count;
  }
  std::string plain(1, '\x00');
  plain.append(bytes.begin(), bytes.end());
  return withRuns.size() <= plain.size() ? withRuns : plain;
}

std::string helpFileImage(std::vector<SourceTopic> topics) {
  std::sort(topics.begin(), topics.end(),
            [](const SourceTopic& a, const SourceTopic& b) { return a.name < b.name; });
  std::string body;
  std::string index;
  for (const SourceTopic& source : topics) {
    index += source.name;
    putLong(index, static_cast<std::uint32_t>(helpHeaderSize + body.size()));
    body += topicRecord(source.topic);
  }
  std::string file;
  putWord(file, planeFormatMagic);
  putLong(file, static_cast<std::uint32_t>(helpHeaderSize + body.size()));
  return file + body + index;
}

}  // namespace tkrx
