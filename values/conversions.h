#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "values/fixed_text.h"
#include "values/numbers.h"
#include "values/text_value.h"

namespace tkrx {

// The text form of a value. A FixedText gives all its characters, trailing blanks included.
TextValue textOf(const FixedText& value);
inline TextValue textOf(const TextValue& value) {
  return value;
}
TextValue textOf(ByteNumber value);
TextValue textOf(LongNumber value);
// An integer constant reads like a LongNumber.
TextValue textOf(int value);
TextValue textOf(const DecimalNumber& value);
TextValue textOf(RealNumber value);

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

// Cut to the width, or padded with blanks; nothing is trimmed first.
void storeValue(FixedText& target, const auto& value) {
  target.store(textOf(value).view());
}

void storeValue(DecimalNumber& target, const auto& value) {
  target.store(realOf(value));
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
    return compareTexts(textOf(a).view(), textOf(b).view());
  } else if constexpr (IntegerKind<A> && IntegerKind<B>) {
    return compareIntegers(integerOf(a), integerOf(b));
  } else {
    return compareReals(realOf(a), realOf(b));
  }
}

// 32-bit two's-complement difference, wrapping without an error.
LongNumber subtract(LongNumber a, LongNumber b);

}  // namespace tkrx
