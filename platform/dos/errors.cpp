#include "platform/dos/errors.h"

#include <cerrno>

namespace tkrx {
namespace {

struct HostErrorMapping {
  int hostError;
  DosError dosError;
};

constexpr HostErrorMapping hostErrorMappings[] = {
    {ENOENT, fileNotFound},
    {ENOTDIR, pathNotFound},
    {ENAMETOOLONG, pathNotFound},
    {ELOOP, pathNotFound},
    {EMFILE, tooManyOpenFiles},
    {ENFILE, tooManyOpenFiles},
    {EACCES, accessDenied},
    {EPERM, accessDenied},
    {EROFS, accessDenied},
    {EISDIR, accessDenied},
    {ETXTBSY, accessDenied},
    // Handles given out are always valid: the host says EBADF for a write through a handle
    // opened for reading only, and EINVAL for cutting such a file or a device. DOS refuses both
    // as access denied.
    {EBADF, accessDenied},
    {EINVAL, accessDenied},
    // DOS has no code for a full disk; it refuses the bytes, so they are denied.
    {ENOSPC, accessDenied},
    {EDQUOT, accessDenied},
    {EFBIG, accessDenied},
    {ENOMEM, insufficientMemory},
    // A device that is not there, as a drive that is not there.
    {ENXIO, invalidDrive},
    {ENODEV, invalidDrive},
    // The history's lock, held by another program until the run gave up waiting.
    {EWOULDBLOCK, accessDenied},
};

struct HostDeviceReason {
  int hostError;
  DeviceReason reason;
};

// Any other failure of a disk is a general failure.
constexpr HostDeviceReason hostDeviceReasons[] = {
    {EROFS, DeviceReason::writeProtected},
    {ENXIO, DeviceReason::notReady},
    {ENODEV, DeviceReason::notReady},
    {ENOSPC, DeviceReason::diskFull},
    {EDQUOT, DeviceReason::diskFull},
    {EFBIG, DeviceReason::diskFull},
    {EWOULDBLOCK, DeviceReason::locked},
    // Only the history's lock is asked of a file system that may have none.
    {ENOLCK, DeviceReason::noLock},
    {ENOSYS, DeviceReason::noLock},
};

}  // namespace

DeviceReason deviceReasonOf(int hostError) {
  for (const HostDeviceReason& mapping : hostDeviceReasons) {
    if (mapping.hostError == hostError) {
      return mapping.reason;
    }
  }
  return DeviceReason::generalFailure;
}

DosError dosErrorOf(int hostError) {
  for (const HostErrorMapping& mapping : hostErrorMappings) {
    if (mapping.hostError == hostError) {
      return mapping.dosError;
    }
  }
  return unknownDosError;
}

}  // namespace tkrx
