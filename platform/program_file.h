#pragma once

#include <string>

namespace tkrx {

// The host path of the running program's file (/proc/self/exe), empty when the
// host does not say.
std::string programFile();

}  // namespace tkrx
