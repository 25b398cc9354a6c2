#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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
// A help file's index is small; one longer than this makes the file unusable,
// so a large file of other data is not read whole into memory.
inline constexpr std::size_t mostIndexEntries = 65536;

// A link to this topic ends help when the file has no topic of that name.
inline constexpr std::string_view returnTopic = "RETURN  ";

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

// Flag bits 1 to 3 of links and cells change an attribute taken from the display as the
// display's own writes do: swapColours, setIntensity and setBlink (screen/colour_map.h).

// A link's highlight attribute is taken as stored.
inline constexpr std::uint8_t linkStoredHighlight = 0x01;

// Cell flags of the plane format: a blank character lets the display's show
// through; with cellTransparent alone the attribute is the display's too.
inline constexpr std::uint8_t cellTransparent = 0x20;
inline constexpr std::uint8_t cellOwnAttribute = 0x40;

}  // namespace tkrx
