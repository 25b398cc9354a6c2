#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii.h"
#include "values/word_bytes.h"

namespace tkrx {

// Which bytes of a piece of text are digits, blanks and zeros ('0'): bit i for byte i. A quote
// line's ticker and numbers lie in its first 48 bytes, sorted so in one go.
struct ByteClasses {
  std::uint64_t digits = 0;
  std::uint64_t blanks = 0;
  std::uint64_t zeros = 0;
};
inline constexpr std::size_t classifiedBytes = 48;

// The classes of the classifiedBytes bytes at bytes, in one family: byte by byte (the rule),
// sixteen bytes at a time where the processor has SSE2 (the fast path, 1,437 to 1,356
// instructions a quote in bench/README.md, "The last round"), and the dispatcher the program
// calls.

inline ByteClasses classesOfPlain(const char* bytes) {
  ByteClasses classes;
  for (std::size_t at = 0; at < classifiedBytes; ++at) {
    const char c = bytes[at];
    const std::uint64_t bit = 1ULL << at;
    classes.digits |= isDigit(c) ? bit : 0;
    classes.blanks |= c == ' ' ? bit : 0;
    classes.zeros |= c == '0' ? bit : 0;
  }
  return classes;
}

#if defined(__SSE2__)
inline ByteClasses classesOfSse2(const char* bytes) {
  ByteClasses classes;
  const auto bitsOf = [](__m128i flags, std::size_t chunk) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(flags)))
           << (sizeof(__m128i) * chunk);
  };
  for (std::size_t chunk = 0; chunk < classifiedBytes / sizeof(__m128i); ++chunk) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + sizeof(__m128i) * chunk));
    // Signed compares: the bytes from 0x80 on are below every digit.
    const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                         _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    classes.digits |= bitsOf(digits, chunk);
    classes.blanks |= bitsOf(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), chunk);
    classes.zeros |= bitsOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('0')), chunk);
  }
  return classes;
}
#endif

inline ByteClasses classesOf(const char* bytes) {
#if defined(__SSE2__)
  return classesOfSse2(bytes);
#else
  return classesOfPlain(bytes);
#endif
}

// The classes of a word's bytes (the first byte the lowest), bits 0 to 7, for a number column
// made in a register: byte by byte (the rule) and all eight at once (the fast path, which the
// program takes), and the dispatcher.
inline ByteClasses columnClassesOfPlain(std::uint64_t word) {
  ByteClasses classes;
  for (int at = 0; at < bytesPerWord; ++at) {
    const char c = byteOf(word, at);
    const std::uint64_t bit = 1ULL << at;
    classes.digits |= isDigit(c) ? bit : 0;
    classes.blanks |= c == ' ' ? bit : 0;
    classes.zeros |= c == '0' ? bit : 0;
  }
  return classes;
}
inline ByteClasses columnClassesOfWords(std::uint64_t word) {
  // Flags in the bytes' lowest bits gathered into the top byte, byte i's at bit 56 + i.
  const auto gathered = [](std::uint64_t flags) {
    return ((flags >> 7) * 0x0102040810204080ULL) >> 56;
  };
  return {gathered(digitBytes(word)), gathered(zeroBytes(word ^ eachByte(' '))),
          gathered(zeroBytes(word ^ eachByte('0')))};
}
inline ByteClasses columnClassesOf(std::uint64_t word) {
  return columnClassesOfWords(word);
}

}  // namespace tkrx
