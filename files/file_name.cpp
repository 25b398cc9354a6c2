/*
 * Trims the padding from a file name, then checks each remaining byte against a table built at
 * compile time.
 */
#include "files/file_name.h"

#include <algorithm>
#include <array>

namespace tkrx {
namespace {

constexpr std::array<bool, 256> allowedInFileNames = [] {
  std::array<bool, 256> allowed{};
  for (unsigned char c = 'A'; c <= 'Z'; ++c) {
    allowed[c] = true;
    allowed[c - 'A' + 'a'] = true;
  }
  for (unsigned char c = '0'; c <= '9'; ++c) {
    allowed[c] = true;
  }
  // The slash separates directories, as the backslash does.
  for (const unsigned char c : std::string_view("!#$%&'()-./:@\\_`{}")) {
    allowed[c] = true;
  }
  return allowed;
}();

}  // namespace

std::optional<std::string> preparedFileName(std::string_view text) {
  std::string name(text);
  std::replace(name.begin(), name.end(), '\0', ' ');
  // For an all-blank name the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, 0x80 would index outside the table without the cast.
    return allowedInFileNames[static_cast<unsigned char>(c)];
  });
  if (!allowed) {
    return std::nullopt;
  }
  return name;
}

}  // namespace tkrx
