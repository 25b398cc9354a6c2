#pragma once

#include "values/conversions.h"
#include "values/text_value.h"

namespace tkrx {

// Exactly `length` characters from a 1-based start (a negative start counts from the end),
// padded with blanks; a length of 0 or less gives the empty text. Above 255 characters only
// the characters taken are given, unpadded.
TextValue subText(const TextValue& source, int start, int length);
// The single character at a column, a blank outside the text.
TextValue subText(const TextValue& source, int start);

// Removes trailing blanks (0x20 only).
TextValue trimTrailing(const TextValue& source);

// a to z become A to Z; every other byte stays.
TextValue upperText(const TextValue& source);
// Padded with blanks or cut to the width; a width below 0 or above 255 counts as 255.
TextValue upperText(const TextValue& source, int width);

// The first 255 characters of a followed by b.
TextValue concatText(const TextValue& a, const TextValue& b);

// Any value is taken as its text.
template <class V>
TextValue subText(const V& source, int start, int length) {
  return subText(textOf(source), start, length);
}

template <class V>
TextValue subText(const V& source, int start) {
  return subText(textOf(source), start);
}

template <class V>
TextValue trimTrailing(const V& source) {
  return trimTrailing(textOf(source));
}

template <class V>
TextValue upperText(const V& source) {
  return upperText(textOf(source));
}

template <class V>
TextValue upperText(const V& source, int width) {
  return upperText(textOf(source), width);
}

template <class A, class B>
TextValue concatText(const A& a, const B& b) {
  return concatText(textOf(a), textOf(b));
}

// Joins left to right, each join keeping the first 255 characters.
template <class A, class B, class C, class... Rest>
TextValue concatText(const A& a, const B& b, const C& c, const Rest&... rest) {
  return concatText(concatText(a, b), c, rest...);
}

}  // namespace tkrx
