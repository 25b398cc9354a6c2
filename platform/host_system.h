#pragma once

#include <optional>
#include <string>

namespace tkrx {

// What the host says about itself: the operating system's name and release, the machine.
struct HostSystem {
  std::string name;     // "Linux"
  std::string release;  // "6.1.0-18-amd64"
  std::string machine;  // "x86_64"
};

// Nothing when the host does not say.
std::optional<HostSystem> hostSystem();

}  // namespace tkrx
