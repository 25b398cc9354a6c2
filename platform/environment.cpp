#include "platform/environment.h"

#include <cstdlib>

namespace tkrx {
namespace {

std::string valueOf(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string{value};
}

}  // namespace

Environment readEnvironment() {
  Environment environment;
  environment.path = valueOf("PATH");
  environment.term = valueOf("TERM");
  environment.termSet = std::getenv("TERM") != nullptr;
  environment.colorTerm = valueOf("COLORTERM");
  environment.noColor = !valueOf("NO_COLOR").empty();
  environment.columns = valueOf("COLUMNS");
  return environment;
}

}  // namespace tkrx
