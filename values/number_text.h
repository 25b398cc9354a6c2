#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "values/byte_classes.h"
#include "values/numbers.h"
#include "values/short_decimal.h"
#include "values/word_bytes.h"

namespace tkrx {

// The most characters any of the writers below puts down.
inline constexpr std::size_t numberTextLength = 24;

// Each writer puts a number's text at out and returns the end of what it wrote; it may use up
// to numberTextLength bytes at out, past that end too.

// The plain decimal digits of an integer, "-" first when negative.
char* writeIntegerText(char* out, std::int64_t value);

// 14 significant digits in the shortest plain form; the exponent form outside 10^-4..10^15.
char* writeRealText(char* out, RealNumber value);

// The text of the decimal's binary64 value, as writeRealText gives it.
char* writeDecimalText(char* out, const DecimalNumber& value);

// A text that readNumber reads as a plain decimal (blanks around it, a sign, digits with at most
// one point) of at most fractionDigits fraction digits, given exactly as its sign and its
// digits scaled by 10^fractionDigits. Nothing for any other text, or for over 18 digits.
struct ScaledDecimal {
  bool negative = false;
  std::int64_t scaled = 0;
};
// One family: byte by byte (the plain twin); a text of up to eight bytes in the common form a
// word at a time (the fast path), any other by the plain twin; and the dispatcher the program
// calls.
std::optional<ScaledDecimal> readScaledDecimalPlain(std::string_view text, int fractionDigits);
std::optional<ScaledDecimal> readScaledDecimalWords(std::string_view text, int fractionDigits);
std::optional<ScaledDecimal> readScaledDecimal(std::string_view text, int fractionDigits);
// The plain form is written for 0.D1D2...D14 times 10^e with e from this up to 15.
inline constexpr int lowestPlainExponent = -3;

// Whether a decimal of the kind is written from a short text's digits alone: it stores them
// exactly, and with at most three fraction digits its text never takes the exponent form.
constexpr bool writtenFromDigits(int integerDigits, int fractionDigits) {
  return fractionDigits <= -lowestPlainExponent &&
         integerDigits + fractionDigits <= DecimalNumber::exactKindDigits;
}

// A number column as the report aligns it: one word.
inline constexpr int alignedColumnWidth = bytesPerWord;

// Whether, besides, every column of eight bytes aligned as the report aligns its numbers
// (blanks, digits, then the point and exactly fractionDigits digits) holds a whole part the
// kind always fits.
constexpr bool takesAlignedColumns(int integerDigits, int fractionDigits) {
  const int columnWholeDigits = alignedColumnWidth - fractionDigits - (fractionDigits > 0 ? 1 : 0);
  return writtenFromDigits(integerDigits, fractionDigits) && columnWholeDigits <= integerDigits;
}

// For such a kind and such a column, its eight bytes a word (the first in the lowest byte) and
// their classes (bits 0 to 7): the text writeDecimalText gives for the decimal stored from it
// (numberTextLength bytes of room at out). nullptr for a kind that is not such, and for any
// other column or the value 0.
// That text is a piece of the column itself: from its first whole digit that is not 0 (or its
// last whole digit) up to its last fraction digit that is not 0 (or up to the point).
inline char* writeAlignedColumnText(char* out, std::uint64_t word, const ByteClasses& bits,
                                    int integerDigits, int fractionDigits) {
  if (!takesAlignedColumns(integerDigits, fractionDigits)) {
    return nullptr;
  }
  const int wholeEnd =
      fractionDigits == 0 ? alignedColumnWidth : alignedColumnWidth - fractionDigits - 1;
  // A column's classes lie in bits 0 to 7 and are worked on as 32-bit words: as 64-bit ones
  // they cost the hot loop two instructions a quote more.
  const auto digits = static_cast<unsigned>(bits.digits);
  const auto blanks = static_cast<unsigned>(bits.blanks);
  const unsigned pointBit = fractionDigits == 0 ? 0 : 1U << wholeEnd;
  const unsigned lastWholeBit = 1U << (wholeEnd - 1);
  // Blanks only as a run from the first byte; every other byte a digit but the point, and the
  // last whole byte a digit.
  const bool pointInPlace = fractionDigits == 0 || byteOf(word, wholeEnd) == '.';
  if ((blanks & (blanks + 1)) != 0 || (digits | blanks | pointBit) != 0xFF ||
      (digits & lastWholeBit) == 0 || !pointInPlace) {
    return nullptr;
  }
  const unsigned nonZero = digits & ~static_cast<unsigned>(bits.zeros);
  if (nonZero == 0) {
    return nullptr;
  }
  const int start = std::countr_zero(nonZero | lastWholeBit);
  // The digits after the whole part (none for a kind without fraction digits).
  const unsigned fraction = nonZero & ~((lastWholeBit << 1) - 1);
  const int end = fraction == 0 ? wholeEnd : std::bit_width(fraction);
  storeWord(out, word >> (bitsPerByte * start));
  return out + (end - start);
}

// For a text of at most eight bytes in the common form (blanks, digits with at most one point,
// blanks) that a decimal of the kind, with at most three fraction digits, holds exactly when
// stored from it, below 10^8: the text writeDecimalText gives for that decimal, written from
// the text's digits alone (numberTextLength bytes of room at out). nullptr, and nothing of use
// at out, for any other text or kind.
// Inline: it is the whole of the usual number's conversion.
inline char* writeShortDecimalText(char* out, std::string_view text, int integerDigits,
                                   int fractionDigits) {
  if (text.size() > bytesPerWord || !writtenFromDigits(integerDigits, fractionDigits)) {
    return nullptr;
  }
  if (text.size() == bytesPerWord) {
    const std::uint64_t word = loadWord(text.data());
    if (char* const end = writeAlignedColumnText(out, word, columnClassesOf(word), integerDigits,
                                                 fractionDigits)) {
      return end;
    }
  }
  ShortDecimal form;
  if (!takeShortDecimal(text, form) || form.digitsAfterPoint > fractionDigits) {
    return nullptr;
  }
  // readScaledDecimal reads the digits times 10^moved, which storeExact takes when it is below
  // 10^(integerDigits + fractionDigits); writeDecimalText writes it from its eight digits.
  const int moved = fractionDigits - form.digitsAfterPoint;
  const std::uint64_t digits = movedDigitsWord(form, moved);
  if (valueDigits(form) > integerDigits + form.digitsAfterPoint || digits == 0) {
    return nullptr;
  }
  return writeEightDigits(out, digits, fractionDigits);
}

// Reads a text as a number: its first 32 characters, blanks trimmed, must be wholly one
// decimal number; anything else reads as 0.
RealNumber readNumber(std::string_view text);

}  // namespace tkrx
