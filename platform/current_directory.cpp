/*
 * Wraps chdir and getcwd, turning a refusal into the host's error text for the one and an empty
 * string for the other.
 */
#include "platform/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tkrx {

std::optional<std::string> enterDirectory(const std::string& path) {
  if (::chdir(path.c_str()) == 0) {
    return std::nullopt;
  }
  return std::string(std::strerror(errno));
}

std::string currentDirectory() {
  std::string path(256, '\0');
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) {
      return {};
    }
    // ERANGE says only that the buffer was too short.
    path.resize(path.size() * 2);
  }
  path.resize(std::strlen(path.c_str()));
  return path;
}

}  // namespace tkrx
