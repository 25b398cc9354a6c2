/*
 * Turns a DOS error code into its message. The list of codes and texts is spread at compile time
 * into an array indexed by code, so errorText needs only a range check and one look.
 */
#include "files/error_table.h"

#include <array>
#include <string_view>

#include "platform/dos/errors.h"

namespace tkrx {
namespace {

struct ErrorMessage {
  DosError code;
  std::string_view text;
};

// The order here does not matter, as each text goes to the index of its code; if a code stood here
// twice, the later text would win.
constexpr ErrorMessage errorMessages[] = {
    {invalidFunctionNumber, "INVALID FUNCTION NUMBER"},
    {fileNotFound, "FILE NOT FOUND"},
    {pathNotFound, "PATH NOT FOUND"},
    {tooManyOpenFiles, "TOO MANY OPEN FILES"},
    {accessDenied, "ACCESS DENIED"},
    {invalidHandle, "INVALID HANDLE"},
    {memoryCorrupted, "MEMORY CORRUPTED"},
    {insufficientMemory, "INSUFFICIENT MEMORY"},
    {invalidMemoryBlockAddress, "INVALID MEMORY BLOCK ADDRESS"},
    {invalidEnvironment, "INVALID ENVIRONMENT"},
    {invalidFormat, "INVALID FORMAT"},
    {invalidAccessCode, "INVALID ACCESS CODE"},
    {invalidData, "INVALID DATA"},
    {unknownDosError, "UNKNOWN DOS ERROR"},
    {invalidDrive, "INVALID DRIVE"},
    {cannotDeleteCurrentDirectory, "CAN'T DELETE CURRENT DIRECTORY"},
    {notSameDevice, "NOT SAME DEVICE"},
    {noMoreFiles, "NO MORE FILES"},
    {recordNotAvailable, "RECORD NOT AVAILABLE"},
    {endOfFile, "END OF FILE"},
    {fileAlreadyOpen, "FILE ALREADY OPEN"},
    {sharingViolation, "SHARING VIOLATION"},
};

constexpr int lastTableCode = 67;

// The other codes of the table belong to DOS facilities this system does not have
// (networks, record locks, printer queues); they read as a DOS error without a text here.
constexpr std::string_view otherDosCodeText = "UNKNOWN DOS ERROR";

// The general text is filled in first, so that a code without an entry keeps it. Being constexpr,
// the table fails to compile if a listed code lies past lastTableCode.
constexpr std::array<std::string_view, lastTableCode + 1> errorTexts = [] {
  std::array<std::string_view, lastTableCode + 1> texts{};
  texts.fill(otherDosCodeText);
  texts[noError] = "";
  for (const ErrorMessage& message : errorMessages) {
    texts[static_cast<std::size_t>(message.code)] = message.text;
  }
  return texts;
}();

}  // namespace

TextValue errorText(int code) {
  // Checked before the cast, which would turn -1 into a huge index. Both -1 and 68 give this text.
  if (code < 0 || code > lastTableCode) {
    return "UNKNOWN ERROR";
  }
  return errorTexts[static_cast<std::size_t>(code)];
}

}  // namespace tkrx
