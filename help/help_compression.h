#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_format.h"

namespace tkrx {

// Expands one compressed part of a topic. The part must use all of its bytes
// and give no more than most bytes; anything else is a broken part and gives
// nothing. The pair format gives whole 2-byte units.
std::optional<std::vector<std::uint8_t>> expandPart(HelpFormat format,
                                                    std::span<const std::uint8_t> part,
                                                    std::size_t most);

// A part in the plane format with runs, or without them when that is shorter.
std::string planePart(std::string_view bytes);

// A part in the plane format without runs: the switch byte 0, then the bytes.
std::string plainPlanePart(std::string_view bytes);

// A part in the pair format, with runs where they are shorter; an odd count of
// bytes is made a whole unit with a 0x00 byte.
std::string pairPart(std::string_view bytes);

}  // namespace tkrx
