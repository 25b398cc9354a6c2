#pragma once

#include <optional>
#include <string>

namespace tkrx {

// Makes a host directory the current one. Gives the host's reason when it cannot be entered,
// nothing when it was.
[[nodiscard]] std::optional<std::string> enterDirectory(const std::string& path);

// The host path of the current directory, for messages; empty when the host cannot tell.
std::string currentDirectory();

}  // namespace tkrx
