#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "values/fixed_text.h"
#include "values/number_text.h"
#include "values/numbers.h"
#include "values/text_value.h"

namespace tkrx {

// Adds the text form of a value to a text, cut at 255 characters as a join is. A FixedText
// gives all its characters, trailing blanks included.
inline void appendTextOf(TextValue& target, const FixedText& value) {
  target.append(value.view());
}
inline void appendTextOf(TextValue& target, const TextValue& value) {
  target.append(value.view());
}
void appendTextOf(TextValue& target, ByteNumber value);
void appendTextOf(TextValue& target, LongNumber value);
// An integer constant reads like a LongNumber.
void appendTextOf(TextValue& target, int value);
void appendTextOf(TextValue& target, const DecimalNumber& value);
void appendTextOf(TextValue& target, RealNumber value);

// The text form of a value.
inline TextValue textOf(const TextValue& value) {
  return value;
}
template <class V>
TextValue textOf(const V& value) {
  TextValue text;
  appendTextOf(text, value);
  return text;
}

// The numeric value; a text that is not wholly a number reads as 0.
RealNumber realOf(const FixedText& value);
RealNumber realOf(const TextValue& value);
inline RealNumber realOf(ByteNumber value) {
  return value.value;
}
inline RealNumber realOf(LongNumber value) {
  return value.value;
}
inline RealNumber realOf(int value) {
  return value;
}
inline RealNumber realOf(const DecimalNumber& value) {
  return value.real();
}
inline RealNumber realOf(RealNumber value) {
  return value;
}

// Text constants are TextValues, so anything that becomes one counts as text.
template <class T>
concept TextKind =
    std::same_as<std::remove_cvref_t<T>, FixedText> || std::convertible_to<const T&, TextValue>;

template <class T>
concept IntegerKind =
    std::same_as<T, ByteNumber> || std::same_as<T, LongNumber> || std::same_as<T, int>;

inline std::int32_t integerOf(ByteNumber value) {
  return value.value;
}
inline std::int32_t integerOf(LongNumber value) {
  return value.value;
}
inline std::int32_t integerOf(int value) {
  return value;
}

// The text of a value without a copy where it is text already: use it with .view() within
// the expression that asked for it.
inline const FixedText& sourceText(const FixedText& value) {
  return value;
}
inline const TextValue& sourceText(const TextValue& value) {
  return value;
}
template <class V>
TextValue sourceText(const V& value) {
  return textOf(value);
}

// Cut to the width, or padded with blanks; nothing is trimmed first.
void storeValue(FixedText& target, const auto& value) {
  target.store(sourceText(value).view());
}

// A text is read by realOf's rule; one that is a plain decimal the kind holds is stored from
// its digits, which is what storing its binary64 value gives.
void storeDecimalText(DecimalNumber& target, std::string_view text);
// The text of a decimal of the kind stored from a text by storeDecimalText, as
// writeDecimalText writes it at out (numberTextLength bytes of room); returns its end. One
// family: the plain twin stores the decimal and writes it; the Words tier writes a short plain
// decimal's text from its digits alone, a word at a time (the fast path), and leaves any other
// text to the plain twin; the dispatcher is what the program calls.
char* writeStoredDecimalTextPlain(char* out, const DecimalNumber& kind, std::string_view text);
inline char* writeStoredDecimalTextWords(char* out, const DecimalNumber& kind,
                                         std::string_view text) {
  if (char* const end =
          writeShortDecimalText(out, text, kind.integerDigits(), kind.fractionDigits())) {
    return end;
  }
  return writeStoredDecimalTextPlain(out, kind, text);
}
inline char* writeStoredDecimalText(char* out, const DecimalNumber& kind, std::string_view text) {
  return writeStoredDecimalTextWords(out, kind, text);
}

void storeValue(DecimalNumber& target, const auto& value) {
  if constexpr (TextKind<std::remove_cvref_t<decltype(value)>>) {
    storeDecimalText(target, sourceText(value).view());
  } else {
    target.store(realOf(value));
  }
}

// The low 8 bits, without a range check.
template <IntegerKind V>
void storeValue(ByteNumber& target, const V& value) {
  target.value = static_cast<std::uint8_t>(integerOf(value));
}

// Byte-wise unsigned; the tail of the longer text is compared with blanks.
int compareTexts(std::string_view a, std::string_view b);
int compareIntegers(std::int32_t a, std::int32_t b);
int compareReals(RealNumber a, RealNumber b);

// -1, 0 or +1. Two texts compare as text, two integers as integers, anything else as binary64
// through realOf, so a text compared with a number is read as a number.
template <class A, class B>
int compareValues(const A& a, const B& b) {
  if constexpr (TextKind<A> && TextKind<B>) {
    return compareTexts(sourceText(a).view(), sourceText(b).view());
  } else if constexpr (IntegerKind<A> && IntegerKind<B>) {
    return compareIntegers(integerOf(a), integerOf(b));
  } else {
    return compareReals(realOf(a), realOf(b));
  }
}

// 32-bit two's-complement difference, wrapping without an error.
LongNumber subtract(LongNumber a, LongNumber b);

}  // namespace tkrx
