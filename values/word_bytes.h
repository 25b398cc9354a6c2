#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tkrx {

// Texts are read and written a word at a time: its bytes are a text's bytes, the first in its
// lowest, so that byte i of a word is the bits from bitsPerByte * i up.
inline constexpr int bitsPerByte = 8;
inline constexpr int bytesPerWord = sizeof(std::uint64_t);
static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

// The word of the bytesPerWord bytes at bytes.
inline std::uint64_t loadWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The word of the first count bytes at bytes (at most bytesPerWord), 0 in the others.
inline std::uint64_t loadWordPart(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, count);
  return word;
}

// The word's bytesPerWord bytes put at out.
inline void storeWord(char* out, std::uint64_t word) {
  std::memcpy(out, &word, sizeof word);
}

// Byte at of the word.
constexpr char byteOf(std::uint64_t word, int at) {
  return static_cast<char>(word >> (bitsPerByte * at));
}

// Every bit of the word's first count bytes, none of the others.
constexpr std::uint64_t lowBytes(int count) {
  return count >= bytesPerWord ? ~0ULL : (1ULL << (bitsPerByte * count)) - 1;
}

// Every byte of a word the given one.
constexpr std::uint64_t eachByte(std::uint8_t byte) {
  return 0x0101010101010101ULL * byte;
}

// 0x80 in each byte of the word that is 0, nothing in the others.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
  const std::uint64_t low7 = eachByte(0x7F);
  return ~(((word & low7) + low7) | word | low7);
}

// 0x80 in each byte that is a digit: its high half is 3 and its low half plus 6 stays below 16.
constexpr std::uint64_t digitBytes(std::uint64_t word) {
  const std::uint64_t highIsThree = zeroBytes((word & eachByte(0xF0)) ^ eachByte(0x30));
  const std::uint64_t lowUpToNine = ~(((word & eachByte(0x0F)) + eachByte(0x06)) << 3);
  return highIsThree & lowUpToNine & eachByte(0x80);
}

// 0x80 in each byte of the word from lowest up to highest, the others 0: the bytes of a word
// that lie within [lowest, highest] of ASCII.
constexpr std::uint64_t bytesWithin(std::uint64_t word, char lowest, char highest) {
  const std::uint64_t low7 = word & eachByte(0x7F);
  const std::uint64_t atLeastLowest = low7 + eachByte(static_cast<std::uint8_t>(0x80 - lowest));
  const std::uint64_t aboveHighest = low7 + eachByte(static_cast<std::uint8_t>(0x7F - highest));
  return atLeastLowest & ~aboveHighest & ~word & eachByte(0x80);
}

// 0x80 in each byte of the word below the given one, which is at most 0x80: the lowest byte
// flagged is exactly the first below it (a borrow only runs upward from a flagged byte); those
// above it may be flagged wrongly.
constexpr std::uint64_t belowBytes(std::uint64_t word, std::uint8_t byte) {
  return (word - eachByte(byte)) & ~word & eachByte(0x80);
}

}  // namespace tkrx
