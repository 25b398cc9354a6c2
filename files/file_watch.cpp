/*
 * Finds the drive letter at the front of a DOS name, in upper case, so that "a:\X" gives A.
 */
#include "files/file_watch.h"

namespace tkrx {

char driveOf(std::string_view dosName) {
  const bool hasDrive =
      dosName.size() >= 2 && dosName[1] == ':' &&
      ((dosName[0] >= 'A' && dosName[0] <= 'Z') || (dosName[0] >= 'a' && dosName[0] <= 'z'));
  if (!hasDrive) {
    return 'C';
  }
  return dosName[0] >= 'a' ? static_cast<char>(dosName[0] - 'a' + 'A') : dosName[0];
}

}  // namespace tkrx
