#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "values/word_bytes.h"

namespace tkrx {

// Where the first byte below a blank stands in bytes from `from` on, or bytes.size() when
// there is none: a line's end, carriage returns, Ctrl-Z and TABs are all found in one pass.
// One family: byte by byte (the rule, the slow path), eight bytes at a time, sixteen at a time
// where the processor has SSE2 (the fast path), and the dispatcher the program calls. Each
// gives the same answer on its own; the wider ones finish with the narrower. Inline, as it runs
// for every line read (the SSE2 tier's figure is in bench/README.md, "The last round").

inline std::size_t firstControlBytePlain(std::string_view bytes, std::size_t from) {
  std::size_t at = from;
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= ' ') {
    ++at;
  }
  return at;
}

// The lowest byte flagged is exactly the first below a blank (a borrow only runs upward from a
// flagged byte).
inline std::size_t firstControlByteWords(std::string_view bytes, std::size_t from) {
  std::size_t at = from;
  for (; at + bytesPerWord <= bytes.size(); at += bytesPerWord) {
    const std::uint64_t below = belowBytes(loadWord(bytes.data() + at), ' ');
    if (below != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(below) / bitsPerByte);
    }
  }
  return firstControlBytePlain(bytes, at);
}

#if defined(__SSE2__)
// A byte is below a blank when the lesser of it and 0x1F is itself.
inline std::size_t firstControlByteSse2(std::string_view bytes, std::size_t from) {
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  std::size_t at = from;
  for (; at + sizeof(__m128i) <= bytes.size(); at += sizeof(__m128i)) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, lastControl), chunk));
    if (below != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(below)));
    }
  }
  return firstControlByteWords(bytes, at);
}
#endif

inline std::size_t firstControlByte(std::string_view bytes, std::size_t from) {
#if defined(__SSE2__)
  return firstControlByteSse2(bytes, from);
#else
  return firstControlByteWords(bytes, from);
#endif
}

}  // namespace tkrx
