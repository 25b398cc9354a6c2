/*
 * Asks uname for the host's description and copies its fields into strings.
 */
#include "platform/host_system.h"

#include <sys/utsname.h>

namespace tkrx {

std::optional<HostSystem> hostSystem() {
  utsname host{};
  if (::uname(&host) != 0) {
    return std::nullopt;
  }
  return HostSystem{host.sysname, host.release, host.machine};
}

}  // namespace tkrx
