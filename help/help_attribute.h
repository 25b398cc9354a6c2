#pragma once

#include <cstdint>

namespace tkrx {

// An attribute taken from the display, changed as flag bits 1 to 3 say.
std::uint8_t changedAttribute(std::uint8_t attribute, std::uint8_t flags);

}  // namespace tkrx
