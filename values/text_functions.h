#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "values/conversions.h"
#include "values/short_decimal.h"
#include "values/text_value.h"
#include "values/word_bytes.h"

namespace tkrx {

// Exactly `length` characters from a 1-based start (a negative start counts from the end),
// padded with blanks; a length of 0 or less gives the empty text. Above 255 characters only
// the characters taken are given, unpadded.
TextValue subText(std::string_view source, int start, int length);

// Trailing blanks (0x20 only, no other byte) in one family: the length of a text without them,
// byte by byte (the rule), eight bytes at a time (the fast path), and the dispatcher the
// program calls; trimTrailing gives the text itself.

// The length without trailing blanks, looked at byte by byte from the end.
inline std::size_t trimmedLengthPlain(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') {
    --end;
  }
  return end;
}
// The same, eight bytes at a time while they are all blanks: for long texts with many blanks,
// such as a record about to be written.
std::size_t trimmedLengthWords(std::string_view text);
// The same. Most texts end in no blank, which is seen here at once; the others go eight at a
// time.
inline std::size_t trimmedLength(std::string_view text) {
  return text.empty() || text.back() != ' ' ? text.size() : trimmedLengthWords(text);
}
// The same for the eight bytes of a word (the first the lowest) at once: for a text that is
// made in a register and not yet stored, as storing it to look at its bytes would be a
// store-to-load forwarding stall (bench/README.md, "The last round").
inline std::size_t trimmedWordLength(std::uint64_t word) {
  const std::uint64_t nonBlank = ~zeroBytes(word ^ eachByte(' ')) & eachByte(0x80);
  return nonBlank == 0
             ? 0
             : sizeof word - static_cast<std::size_t>(std::countl_zero(nonBlank) / bitsPerByte);
}
// The text without its trailing blanks.
TextValue trimTrailing(std::string_view source);

// a to z become A to Z; every other byte stays.
TextValue upperText(std::string_view source);
// Padded with blanks or cut to the width; a width below 0 or above 255 counts as 255.
TextValue upperText(std::string_view source, int width);

// Any value is taken as its text.
template <class V>
TextValue subText(const V& source, int start, int length) {
  return subText(sourceText(source).view(), start, length);
}

// The single character at a column, a blank outside the text.
template <class V>
TextValue subText(const V& source, int start) {
  return subText(sourceText(source).view(), start, 1);
}

template <class V>
TextValue trimTrailing(const V& source) {
  return trimTrailing(sourceText(source).view());
}

template <class V>
TextValue upperText(const V& source) {
  return upperText(sourceText(source).view());
}

template <class V>
TextValue upperText(const V& source, int width) {
  return upperText(sourceText(source).view(), width);
}

// The texts of the values joined onto a text, left to right, each join keeping the first 255
// characters.
template <class... Values>
void appendTexts(TextValue& text, const Values&... values) {
  (appendTextOf(text, values), ...);
}

// The text of a followed by the texts of the rest, joined as appendTexts joins them.
template <class A, class B, class... Rest>
TextValue concatText(const A& a, const B& b, const Rest&... rest) {
  TextValue text;
  appendTexts(text, a, b, rest...);
  return text;
}

}  // namespace tkrx
