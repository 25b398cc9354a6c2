// The settings reader over any TKRX.INI, on a screen that shows nothing, checked against the
// settings rules spelled out again below.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "files/reading_rules_test_support.h"
#include "fuzz/scratch_directory.h"
#include "screen/main_screen.h"
#include "screen/screen_test_support.h"

namespace {

// Writes the input as TKRX.INI, lets readSettings read it, and works out the same settings a
// second time from the records of the file. The two results must agree in every setting, padding
// included, and the notes of the reading must pass their own check; otherwise the target aborts,
// which is how a fault is reported. The expected side shares no code with readSettings here beyond
// the record splitting of the reading rules, so a change to the settings rules has to be made on
// both sides.
constexpr int settingsRecordLength = 80;

// Changes ASCII letters only; other bytes stay as they are, whatever the locale.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return result;
}

// Cuts a longer text and fills a shorter one with blanks, so the result has exactly the given
// width.
std::string padded(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

// These values stand when the file has no record at all: the names are then blank, not NONE,
// because the defaults are filled in record by record.
struct ExpectedSettings {
  std::string inputName = padded("", 60);
  std::array<std::string, 3> outputNames{padded("", 60), padded("", 60), padded("", 60)};
  std::string period = "D";
  std::string removeSpaces = padded("", 3);
  std::string history = padded("", 3);
};

// The value after a key (columns from 1), trailing blanks off, upper-cased, padded.
std::string valueAt(std::string_view record, std::size_t column, std::size_t width) {
  // The record must reach at least to the column before the value, or substr throws; records
  // padded to 80 do.
  std::string_view value = record.substr(column - 1, width);
  // For an all-blank value the search gives npos, and adding 1 wraps to 0, which leaves an empty
  // text.
  value = value.substr(0, value.find_last_not_of(' ') + 1);
  return padded(upper(value), width);
}

// Only the record is upper-cased, so the key must be given in capitals. It has to begin in the
// first column.
bool startsWithKey(std::string_view record, std::string_view key) {
  return upper(record.substr(0, key.size())) == key;
}

void defaultWhenBlank(std::string& value, std::string_view fallback) {
  // The first character alone decides: " ABC" counts as blank and is replaced too. The value must
  // not be empty.
  if (value[0] == ' ') {
    value = padded(fallback, value.size());
  }
}

ExpectedSettings expectedSettings(std::string_view file) {
  constexpr std::array<std::string_view, 3> outputKeys{
      "OUTPUT FILE1=", "OUTPUT FILE2=", "OUTPUT FILE3="};
  ExpectedSettings expected;
  std::vector<std::string> records =
      tkrx::reading_rules::expectedRecords(file, settingsRecordLength);
  // A byte-order mark before the first line is read past.
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (!records.empty() && records.front().starts_with(byteOrderMark)) {
    // The mark took three of the 80 columns, so the rest moves left and is padded again; otherwise
    // no key would match in the first column.
    records.front() = padded(records.front().substr(byteOrderMark.size()), settingsRecordLength);
  }
  // A later line with the same key overwrites an earlier one.
  for (const std::string& record : records) {
    if (startsWithKey(record, "INPUT FILE=")) {
      // The key fills 11 columns, so its value starts in column 12; the other keys are counted the
      // same way.
      expected.inputName = valueAt(record, 12, 60);
    }
    for (std::size_t n = 0; n < outputKeys.size(); ++n) {
      if (startsWithKey(record, outputKeys[n])) {
        expected.outputNames[n] = valueAt(record, 14, 60);
      }
      // Runs after each record, whatever its key, so a single unrelated line already turns blank
      // names into NONE.
      defaultWhenBlank(expected.outputNames[n], "NONE");
    }
    if (startsWithKey(record, "PERIOD=")) {
      // One character is taken as it stands; a blank becomes D below.
      expected.period = upper(record.substr(7, 1));
    }
    defaultWhenBlank(expected.period, "D");
    if (startsWithKey(record, "REMOVE SPACES=")) {
      expected.removeSpaces = valueAt(record, 15, 3);
    }
    defaultWhenBlank(expected.removeSpaces, "NO");
    if (startsWithKey(record, "HISTORY=")) {
      expected.history = valueAt(record, 9, 3);
    }
    defaultWhenBlank(expected.history, "NO");
  }
  return expected;
}

std::vector<std::string> records(std::string_view file) {
  return tkrx::reading_rules::expectedRecords(file, settingsRecordLength);
}

// Each note names a line of the file, in the order of the lines, and holds no control byte
// that would act on the terminal it is written to.
bool notesAreSafe(const std::vector<std::string>& notes, std::size_t lines) {
  constexpr std::string_view place = "TKRX.INI line ";
  std::size_t last = 0;
  for (const std::string& note : notes) {
    if (!note.starts_with(place)) {
      return false;
    }
    const std::size_t line = std::strtoul(note.c_str() + place.size(), nullptr, 10);
    // Several notes may name the same line: 2, 2, 5 passes and 5, 2 does not. A note without a
    // number reads as 0 and fails.
    if (line < std::max<std::size_t>(last, 1) || line > lines) {
      return false;
    }
    last = line;
    for (const char c : note) {
      // Without the cast, bytes from 0x80 up would be negative where char is signed and be taken
      // for control bytes.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  scratchDirectory().write("TKRX.INI", file);
  DosFileSystem dos;
  FileTable files{dos};
  HeadlessScreen headless;
  headless.screen.openScreen(MainScreen);
  const FixedText name{8, "TKRX.INI"};
  TextFile settingsFile(files, name, settingsRecordLength);
  Settings settings;
  const SettingsReading reading = readSettings(settings, settingsFile, headless.screen);
  settingsFile.close();

  const ExpectedSettings expected = expectedSettings(file);
  // Puts the three separate name fields in the order of the expected array, so that they can be
  // compared by index.
  const std::array<const FixedText*, 3> outputNames{&settings.output1Name, &settings.output2Name,
                                                    &settings.output3Name};
  bool same = settings.inputName.view() == expected.inputName &&
              settings.period.view() == expected.period &&
              settings.removeSpaces.view() == expected.removeSpaces &&
              settings.history.view() == expected.history;
  for (std::size_t n = 0; n < outputNames.size(); ++n) {
    same = same && outputNames[n]->view() == expected.outputNames[n];
  }
  if (!same || !notesAreSafe(reading.notes, records(file).size())) {
    std::abort();
  }
  return 0;
}
