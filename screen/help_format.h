#pragma once

#include <cstddef>
#include <cstdint>

namespace tkrx {

// The two layouts of a help file, named by the magic word at its start.
enum class HelpFormat {
  // Pictures as character and attribute pairs, compressed in 2-byte units.
  pairs,
  // Pictures as a plane of characters and a plane of attributes, in bytes.
  planes,
};

inline constexpr std::uint16_t pairFormatMagic = 0x49DE;
inline constexpr std::uint16_t planeFormatMagic = 0x49E0;

// Magic word and index offset.
inline constexpr std::size_t helpHeaderSize = 6;
// Topic name and topic offset.
inline constexpr std::size_t indexRecordSize = 12;
inline constexpr std::size_t topicNameLength = 8;

// Part lengths, window size and place, link code.
inline constexpr std::size_t topicHeaderSize = 11;
inline constexpr std::size_t placedLinkSize = 14;
inline constexpr std::size_t defaultLinkSize = 10;

inline constexpr int helpMostRows = 25;
inline constexpr int helpMostColumns = 80;
inline constexpr std::size_t mostPartBytes = 4001;
inline constexpr std::size_t mostLinkBytes = 4000;

// Bit 7 of the stored top row: the window stays where the file puts it.
inline constexpr std::uint8_t fixedPositionBit = 0x80;

// Run markers of the compressed parts.
inline constexpr std::uint8_t pairRunMarker = 0xFF;
inline constexpr std::uint8_t planeRunMarker = 0x00;

// Link flags.
inline constexpr std::uint8_t linkStoredHighlight = 0x01;
inline constexpr std::uint8_t linkSwapColours = 0x02;
inline constexpr std::uint8_t linkIntensity = 0x04;
inline constexpr std::uint8_t linkBlink = 0x08;

// Cell flags, as the plane format stores them.
inline constexpr std::uint8_t cellSwapColours = 0x02;
inline constexpr std::uint8_t cellIntensity = 0x04;
inline constexpr std::uint8_t cellBlink = 0x08;
inline constexpr std::uint8_t cellTransparent = 0x20;
inline constexpr std::uint8_t cellOwnAttribute = 0x40;

}  // namespace tkrx
