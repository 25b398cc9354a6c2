#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "help/help_format.h"

namespace tkrx {

// Expands one compressed part of a topic into its first size bytes. The part
// must use all of its bytes and give exactly that many (in the pair format
// rounded up to whole 2-byte units); anything else is a broken part and gives
// nothing.
std::optional<std::vector<std::uint8_t>> expandPart(HelpFormat format,
                                                    std::span<const std::uint8_t> part,
                                                    std::size_t size);

}  // namespace tkrx
