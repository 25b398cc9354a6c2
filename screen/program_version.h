#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace tkrx {

// The program's version, written once; the windows, the report of a fatal error and
// --version all take it from here.
inline constexpr std::string_view programVersion = "3.0";

// Texts joined at compile time, for constant texts of forms and windows that hold the version.
template <const std::string_view&... parts>
struct JoinedText {
  static constexpr auto characters = [] {
    std::array<char, (parts.size() + ...)> text{};
    auto at = text.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return text;
  }();
  static constexpr std::string_view text{characters.data(), characters.size()};
};

inline constexpr std::string_view versionMark = "v";
// The version as the windows and the fatal-error report show it: "v3.0".
inline constexpr std::string_view versionLabel = JoinedText<versionMark, programVersion>::text;

}  // namespace tkrx
