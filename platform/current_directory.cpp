/*
 * Changes the working directory of the whole process, on which later relative paths depend.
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

}  // namespace tkrx
