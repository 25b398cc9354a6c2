#pragma once

namespace tkrx {

// The DOS error codes: those the file services give for the host's failures and those the
// program's own file handling sets. The table of their texts is errorText's.
enum DosError : int {
  noError = 0,
  invalidFunctionNumber = 1,
  fileNotFound = 2,
  pathNotFound = 3,
  tooManyOpenFiles = 4,
  accessDenied = 5,
  invalidHandle = 6,
  memoryCorrupted = 7,
  insufficientMemory = 8,
  invalidMemoryBlockAddress = 9,
  invalidEnvironment = 10,
  invalidFormat = 11,
  invalidAccessCode = 12,
  invalidData = 13,
  unknownDosError = 14,
  invalidDrive = 15,
  cannotDeleteCurrentDirectory = 16,
  notSameDevice = 17,
  noMoreFiles = 18,
  recordNotAvailable = 33,
  endOfFile = 34,
  fileAlreadyOpen = 51,
  sharingViolation = 64,
};

// The DOS error code nearest to a host errno value.
[[nodiscard]] DosError dosErrorOf(int hostError);

// Why a disk failed a read or a write, as the device-error prompt names it.
enum class DeviceReason { writeProtected, notReady, diskFull, locked, noLock, generalFailure };

// The reason for a host errno value of a failed read or write.
[[nodiscard]] DeviceReason deviceReasonOf(int hostError);

}  // namespace tkrx
