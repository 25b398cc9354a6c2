#pragma once

#include <array>

namespace tkrx {

// Bytes that a fast path may take for another: controls, DOS's end of file, the blank, the
// ends of the ASCII range, and the blank with its high bit set (0xA0), which a masked compare
// takes for a blank. The comparisons of each fast path with its plain twin put each of them at
// every place.
inline constexpr std::array<unsigned char, 9> nearBlankBytes{0x00, 0x09, 0x0D, 0x1A, 0x20,
                                                             0x7F, 0x80, 0xA0, 0xFF};

}  // namespace tkrx
