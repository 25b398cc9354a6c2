#pragma once

namespace tkrx {

// The byte that ends a DOS text file wherever it stands.
inline constexpr char ctrlZ = 0x1A;

}  // namespace tkrx
