#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "help/help_format.h"

namespace tkrx {

// For tests: help files put together byte by byte, broken ones included.
inline std::string wordBytes(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string longBytes(std::uint32_t value) {
  return wordBytes(static_cast<std::uint16_t>(value & 0xFFFF)) +
         wordBytes(static_cast<std::uint16_t>(value >> 16));
}

inline std::string paddedName(const std::string& name) {
  std::string padded = name;
  padded.resize(topicNameLength, ' ');
  return padded;
}

struct FixtureLink {
  int row = 1;
  int column = 1;
  int length = 1;
  std::uint8_t highlight = 0;
  std::uint8_t flags = 0;
  char hotLetter = ' ';
  std::string target;
};

inline std::string placedLinkBytes(const FixtureLink& link) {
  return std::string{static_cast<char>(link.row),    static_cast<char>(link.column),
                     static_cast<char>(link.length), static_cast<char>(link.highlight),
                     static_cast<char>(link.flags),  link.hotLetter} +
         paddedName(link.target);
}

inline std::string defaultLinkBytes(const FixtureLink& link) {
  return std::string{static_cast<char>(link.flags), link.hotLetter} + paddedName(link.target);
}

struct FixtureTopic {
  int height = 1;
  int width = 1;
  std::uint8_t top = 0;  // with the fixed-position bit when wanted
  std::uint8_t left = 0;
  int linkCode = 0;
  std::string links;    // link records as stored
  std::string picture;  // compressed parts as stored
  std::string flags;
};

inline std::string topicRecordBytes(const FixtureTopic& topic) {
  return wordBytes(static_cast<std::uint16_t>(topic.picture.size())) +
         wordBytes(static_cast<std::uint16_t>(topic.flags.size())) + wordBytes(0) +
         std::string{static_cast<char>(topic.height), static_cast<char>(topic.width),
                     static_cast<char>(topic.top), static_cast<char>(topic.left),
                     static_cast<char>(topic.linkCode)} +
         topic.links + topic.picture + topic.flags;
}

// A whole file: header, the topic records, then the index in the order given.
inline std::string helpFileBytes(std::uint16_t magic,
                                 const std::vector<std::pair<std::string, std::string>>& records) {
  std::string body;
  std::string index;
  for (const auto& [name, record] : records) {
    index += paddedName(name) + longBytes(static_cast<std::uint32_t>(helpHeaderSize + body.size()));
    body += record;
  }
  return wordBytes(magic) + longBytes(static_cast<std::uint32_t>(helpHeaderSize + body.size())) +
         body + index;
}

// A plane-format part without runs: the switch byte 0, then the bytes as they are.
inline std::string plainPlanePart(const std::string& bytes) {
  return std::string(1, '\0') + bytes;
}

}  // namespace tkrx
