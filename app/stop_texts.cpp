/*
 * Composes the messages and notes that go with a stop or a skipped read, naming the current
 * directory where a file was looked for there.
 */
#include "app/stop_texts.h"

#include <string>

#include "app/settings.h"
#include "files/error_table.h"
#include "platform/current_directory.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {

TextValue stopMessage(DosError code, std::string_view name) {
  const TextValue blank(" ");
  return concatText(TextValue("ERROR "), code, blank, errorText(code), blank, TextValue(name));
}

// The purpose is used only when the file is missing; with found true the note is about the absent
// INPUT FILE= line.
std::string settingsNote(bool found, std::string_view purpose) {
  const std::string settings(settingsFileName);
  if (!found) {
    return "no " + settings + " in " + currentDirectory() + ": " + std::string(purpose);
  }
  return "no quote file named in " + currentDirectory() + "/" + settings +
         ": a line INPUT FILE=NAME names it";
}

std::string noHistoryNote(std::string_view historyName) {
  return "no " + std::string(historyName) + " in " + currentDirectory();
}

// Only a count of 1 takes the singular, so 0 would read "0 lines of".
std::string skippedLinesNote(std::int64_t skipped, std::string_view historyName) {
  return std::to_string(skipped) + (skipped == 1 ? " line of " : " lines of ") +
         std::string(historyName) + " skipped";
}

}  // namespace tkrx
