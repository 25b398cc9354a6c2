/*
 * Turns values into text and text into numbers, and orders both. ByteNumber and int go through the
 * LongNumber overload; the other numbers hand appendWritten a writer for their own kind. Text
 * bound for a decimal is stored from its digits where possible and through binary64 otherwise.
 */
#include "values/conversions.h"

#include <algorithm>

#include "values/number_text.h"

namespace tkrx {

void appendTextOf(TextValue& target, ByteNumber value) {
  appendTextOf(target, LongNumber{value.value});
}
void appendTextOf(TextValue& target, LongNumber value) {
  target.appendWritten(numberTextLength,
                       [&](char* out) { return writeIntegerText(out, value.value); });
}
void appendTextOf(TextValue& target, int value) {
  appendTextOf(target, LongNumber{value});
}
void appendTextOf(TextValue& target, const DecimalNumber& value) {
  target.appendWritten(numberTextLength, [&](char* out) { return writeDecimalText(out, value); });
}
void appendTextOf(TextValue& target, RealNumber value) {
  target.appendWritten(numberTextLength, [&](char* out) { return writeRealText(out, value); });
}

RealNumber realOf(const FixedText& value) {
  return readNumber(value.view());
}
RealNumber realOf(const TextValue& value) {
  return readNumber(value.view());
}

void storeDecimalText(DecimalNumber& target, std::string_view text) {
  const std::optional<ScaledDecimal> decimal = readScaledDecimal(text, target.fractionDigits());
  // Either a text that does not read as a scaled decimal or digits that storeExact turns down lead
  // to the binary64 route.
  if (!decimal || !target.storeExact(decimal->negative, decimal->scaled)) {
    target.store(readNumber(text));
  }
}

char* writeStoredDecimalTextPlain(char* out, const DecimalNumber& kind, std::string_view text) {
  DecimalNumber stored = kind;
  storeDecimalText(stored, text);
  return writeDecimalText(out, stored);
}

int compareTexts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // A plain char may be signed, which would sort bytes from 0x80 on below the blank.
    const auto left = static_cast<unsigned char>(a[i]);
    const auto right = static_cast<unsigned char>(b[i]);
    if (left != right) {
      return left < right ? -1 : 1;
    }
  }
  const bool aLonger = a.size() > b.size();
  const std::string_view tail = (aLonger ? a : b).substr(common);
  // Leading blanks of the tail decide nothing, so "AB" equals "AB  ". A tab is less than a blank,
  // so "AB" followed by a tab sorts below "AB".
  const std::size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return 0;
  }
  const bool tailGreater = static_cast<unsigned char>(tail[first]) > ' ';
  return tailGreater == aLonger ? 1 : -1;
}

int compareIntegers(std::int32_t a, std::int32_t b) {
  return (a > b) - (a < b);
}

int compareReals(RealNumber a, RealNumber b) {
  // A NaN on either side makes both tests false, so the result is 0.
  return (a > b) - (a < b);
}

LongNumber subtract(LongNumber a, LongNumber b) {
  // Unsigned arithmetic wraps where signed overflow would be undefined: -2147483648 minus 1 gives
  // 2147483647.
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(a.value) -
                                    static_cast<std::uint32_t>(b.value))};
}

}  // namespace tkrx
