#include "files/error_table.h"

#include <array>
#include <string_view>

namespace tkrx {
namespace {

struct ErrorMessage {
  int code;
  std::string_view text;
};

constexpr ErrorMessage errorMessages[] = {
    {1, "INVALID FUNCTION NUMBER"},
    {2, "FILE NOT FOUND"},
    {3, "PATH NOT FOUND"},
    {4, "TOO MANY OPEN FILES"},
    {5, "ACCESS DENIED"},
    {6, "INVALID HANDLE"},
    {7, "MEMORY CORRUPTED"},
    {8, "INSUFFICIENT MEMORY"},
    {9, "INVALID MEMORY BLOCK ADDRESS"},
    {10, "INVALID ENVIRONMENT"},
    {11, "INVALID FORMAT"},
    {12, "INVALID ACCESS CODE"},
    {13, "INVALID DATA"},
    {14, "UNKNOWN DOS ERROR"},
    {15, "INVALID DRIVE"},
    {16, "CAN'T DELETE CURRENT DIRECTORY"},
    {17, "NOT SAME DEVICE"},
    {18, "NO MORE FILES"},
    {33, "RECORD NOT AVAILABLE"},
    {34, "END OF FILE"},
    {51, "FILE ALREADY OPEN"},
    {64, "SHARING VIOLATION"},
};

constexpr int lastTableCode = 67;

// The other codes of the table belong to DOS facilities this system does not have
// (networks, record locks, printer queues); they read as a DOS error without a text here.
constexpr std::string_view otherDosCodeText = "UNKNOWN DOS ERROR";

constexpr std::array<std::string_view, lastTableCode + 1> errorTexts = [] {
  std::array<std::string_view, lastTableCode + 1> texts{};
  texts.fill(otherDosCodeText);
  texts[0] = "";
  for (const ErrorMessage& message : errorMessages) {
    texts[static_cast<std::size_t>(message.code)] = message.text;
  }
  return texts;
}();

}  // namespace

TextValue errorText(int code) {
  if (code < 0 || code > lastTableCode) {
    return "UNKNOWN ERROR";
  }
  return errorTexts[static_cast<std::size_t>(code)];
}

}  // namespace tkrx
