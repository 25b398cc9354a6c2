#pragma once

#include <string_view>

#include "screen/screen_form.h"

namespace tkrx {

// The status window at the bottom of the display: display rows 11 to 23.
extern const ScreenForm MainScreen;

inline constexpr std::string_view InputFileField = "InputFileField";
inline constexpr std::string_view Output1Field = "Output1Field";
inline constexpr std::string_view Output2Field = "Output2Field";
inline constexpr std::string_view Output3Field = "Output3Field";
inline constexpr std::string_view RemoveSpacesField = "RemoveSpacesField";
inline constexpr std::string_view MessageLine = "MessageLine";
inline constexpr std::string_view HintLine = "HintLine";

}  // namespace tkrx
