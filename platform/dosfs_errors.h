#pragma once

namespace tkrx {

// The DOS error codes that the file services give for the host's failures.
enum DosErrorCode : int {
  fileNotFound = 2,
  pathNotFound = 3,
  tooManyOpenFiles = 4,
  accessDenied = 5,
  insufficientMemory = 8,
  unknownDosError = 14,
};

// The DOS error code nearest to a host errno value.
int dosErrorOf(int hostError);

}  // namespace tkrx
