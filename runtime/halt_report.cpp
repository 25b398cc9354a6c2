/*
 * Builds the texts of a fatal error as plain strings, without touching the screen or a file.
 * haltReportText joins the head line, the detail, the error code and the operating system's last
 * error. systemFactsOf turns what the host says of itself into the facts that systemDescription
 * prints above the list of open files. Every line made here ends in CR LF.
 */
#include "runtime/halt_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "files/error_table.h"
#include "platform/dos/errors.h"
#include "screen/program_version.h"
#include "values/dates.h"

namespace tkrx {
namespace {

constexpr std::string_view programName = "TKRX";
// Codes above this one, such as 1000, have no table text and read as an internal error; system
// errors above the next limit read as unknown DOS errors.
constexpr int highestTableCode = 67;
constexpr int highestSystemCode = 18;

template <class... Values>
std::string formatted(const char* format, Values... values) {
  // snprintf returns the length it wanted, which can exceed the buffer, or a negative number on
  // failure. The clamp keeps it within 0 to 511, so a result of 600 characters comes back as its
  // first 511.
  std::array<char, 512> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), format, values...);
  return std::string(buffer.data(), static_cast<std::size_t>(std::clamp(
                                        length, 0, static_cast<int>(buffer.size()) - 1)));
}

std::string messageOf(int code) {
  if (code > highestTableCode) {
    return "** INTERNAL ERROR **";
  }
  return errorText(code).str();
}

// The operating system's part: nothing when it is the same error as the code.
std::pair<int, std::string> systemPartOf(int code, DosError lastSystemError) {
  if (lastSystemError == code) {
    return {0, ""};
  }
  if (lastSystemError > highestSystemCode) {
    return {lastSystemError, errorText(unknownDosError).str()};
  }
  return {lastSystemError, errorText(lastSystemError).str()};
}

unsigned leadingNumber(const char* text, char** rest) {
  return static_cast<unsigned>(std::strtoul(text, rest, 10));
}

}  // namespace

SystemFacts systemFactsOf(const std::optional<HostSystem>& host) {
  SystemFacts facts;
  if (!host) {
    facts.machineType = "Linux";
    return facts;
  }
  facts.machineType = host->name + " " + host->machine;
  // Every processor this runs on has the instructions of the 386 and a numeric unit.
  facts.processor = 386;
  facts.coprocessor = "8087";
  char* rest = nullptr;
  // For "6.1.0-18-amd64" this reads 6 and stops at the dot, after which 1 is read as the minor
  // number. A release of "5" has no dot and leaves the minor number at 0.
  facts.systemMajor = leadingNumber(host->release.c_str(), &rest);
  if (rest != nullptr && *rest == '.') {
    facts.systemMinor = leadingNumber(rest + 1, &rest);
  }
  return facts;
}

std::string haltReportText(std::string_view detail, int code, DosError lastSystemError,
                           const LocalTime& now) {
  const auto [systemCode, systemText] = systemPartOf(code, lastSystemError);
  const std::string head(programName);
  // The temporary strings behind these c_str() calls live until the whole expression ends, so the
  // pointers stay valid while the text is formatted.
  return formatted("%s %s %s %s\r\n%s\r\nERROR CODE:%d %s\r\nDOS ERROR :%d %s\r\n", head.c_str(),
                   std::string(versionLabel).c_str(), reportDateText(now).str().c_str(),
                   reportTimeText(now).str().c_str(), std::string(detail).c_str(), code,
                   messageOf(code).c_str(), systemCode, systemText.c_str());
}

std::string systemDescription(const SystemFacts& facts, const std::vector<OpenFile>& openFiles) {
  std::string text = formatted("Computer  :%s 80%u %s\r\n", facts.machineType.c_str(),
                               facts.processor, facts.coprocessor.c_str());
  text += formatted("Oper. Sys.:%u.%u\r\n", facts.systemMajor, facts.systemMinor);
  if (!openFiles.empty()) {
    text += "Open Files:\r\n";
    int number = 0;
    for (const OpenFile& file : openFiles) {
      // The number takes three places, so its colon stands at index 3 and is replaced by a bar
      // below: "  1:" becomes "  1|". This holds for up to 999 files. The path is cut at 78
      // characters.
      std::string line =
          formatted("%3d: %02X %4.4s %c%c%c %-.78s", ++number, static_cast<unsigned>(file.handle),
                    "DOS", ' ', ' ', ' ', file.fullPath.c_str());
      line[3] = '|';
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\r\n";
    }
  }
  return text + "-------------------\r\n";
}

}  // namespace tkrx
