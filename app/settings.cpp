#include "app/settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/text_bytes.h"
#include "screen/main_screen.h"
#include "screen/screen.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// What a key's value is, for what the reader says of a value it does not take as written.
enum class ValueKind {
  name,    // a file name: one longer than the field stops the run
  letter,  // the first character after the key, as it comes
  word,    // one of the key's words; any other text is taken as one of them
  form,    // an opt-in form, whose reader refuses a value it does not know
};

// One key of the settings file. After every line, whatever it held, a field
// whose first character is a blank falls back to its default, and some fields
// are shown again.
struct SettingKey {
  std::string_view key;
  FixedText Settings::*field;
  std::string_view shownWhenRead;  // field that shows the value as read
  std::optional<std::string_view> fallback;
  std::string_view shownAfterEveryLine;
  ValueKind kind;
  // The words a word key takes, the one it falls back to among them.
  std::span<const std::string_view> words;
};

// The output name that turns an output off, the period when none is set, and
// the two values of a switch.
constexpr std::string_view noOutput = "NONE";
constexpr std::string_view dailyPeriod = "D";
constexpr std::string_view switchOnWord = "YES";
constexpr std::string_view switchOffWord = "NO";
// HISTORY=NEW: only the quotes whose lines the history does not hold yet.
constexpr std::string_view newQuotesWord = "NEW";

constexpr std::array<std::string_view, 2> switchWords{switchOnWord, switchOffWord};
constexpr std::array<std::string_view, 3> historyWords{switchOnWord, switchOffWord, newQuotesWord};

const std::array<SettingKey, 13> settingKeys{{
    {"INPUT FILE=", &Settings::inputName, {}, std::nullopt, {}, ValueKind::name, {}},
    {"OUTPUT FILE1=", &Settings::output1Name, Output1Field, noOutput, {}, ValueKind::name, {}},
    {"OUTPUT FILE2=", &Settings::output2Name, Output2Field, noOutput, {}, ValueKind::name, {}},
    {"OUTPUT FILE3=", &Settings::output3Name, Output3Field, noOutput, {}, ValueKind::name, {}},
    {"PERIOD=", &Settings::period, {}, dailyPeriod, {}, ValueKind::letter, {}},
    {"REMOVE SPACES=",
     &Settings::removeSpaces,
     {},
     switchOffWord,
     RemoveSpacesField,
     ValueKind::word,
     switchWords},
    {"HISTORY=", &Settings::history, {}, switchOffWord, {}, ValueKind::word, historyWords},
    // Not shown: the main window stays as it is. Their readers take a blank as the default.
    {"DATE FORMAT=", &Settings::dateFormat, {}, std::nullopt, {}, ValueKind::form, {}},
    {"DECIMAL MARK=", &Settings::decimalMark, {}, std::nullopt, {}, ValueKind::form, {}},
    {"OUTPUT FILE4=", &Settings::output4Name, {}, noOutput, {}, ValueKind::name, {}},
    {"PRICE FORMAT=", &Settings::priceFormat, {}, std::nullopt, {}, ValueKind::form, {}},
    {"CURRENCY=", &Settings::currency, {}, std::nullopt, {}, ValueKind::form, {}},
    {"TICKER MAP=", &Settings::tickerMap, {}, std::nullopt, {}, ValueKind::name, {}},
}};

// What the record holds before each read, to tell a read that took no line.
constexpr std::string_view noLineMark(&ctrlZ, 1);
// Windows editors put it before the first line.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// A line that is no setting is taken for a key at most this many changes away from it.
constexpr std::size_t likeKeyChanges = 2;

bool startsWithKey(const FixedText& line, std::string_view key) {
  return compareValues(upperText(subText(line, 1, static_cast<int>(key.size()))), TextValue(key)) ==
         0;
}

void applyLine(Settings& settings, const FixedText& line, Screen& screen) {
  for (const SettingKey& entry : settingKeys) {
    FixedText& field = settings.*entry.field;
    const int keyLength = static_cast<int>(entry.key.size());
    if (startsWithKey(line, entry.key)) {
      storeValue(field, upperText(trimTrailing(subText(line, keyLength + 1, field.width()))));
      if (!entry.shownWhenRead.empty()) {
        screen.showField(entry.shownWhenRead, textOf(field));
      }
    }
    if (entry.fallback && field.at(1) == ' ') {
      storeValue(field, TextValue(*entry.fallback));
    }
    if (!entry.shownAfterEveryLine.empty()) {
      screen.showField(entry.shownAfterEveryLine, trimTrailing(field));
    }
  }
}

// The line as a note quotes it: without its trailing blanks.
std::string quotedText(const FixedText& line) {
  return quotedLine(trimTrailing(line).view());
}

// Upper-cased, without blanks: how a key is written when its blanks are where they should not be.
std::string squeezed(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c != ' ') {
      result += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return result;
}

// How many characters are to be put in, left out or changed to make one text the other.
std::size_t changesBetween(std::string_view from, std::string_view to) {
  std::vector<std::size_t> row(to.size() + 1);
  for (std::size_t n = 0; n < row.size(); ++n) {
    row[n] = n;
  }
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t above = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row.back();
}

// The key a line that is no setting was most likely meant to be, if any is near enough.
std::optional<std::string_view> keyMeant(std::string_view line) {
  const std::string text = squeezed(line);
  const std::size_t equals = text.find('=');
  std::optional<std::string_view> nearest;
  std::size_t fewest = likeKeyChanges + 1;
  for (const SettingKey& entry : settingKeys) {
    const std::string key = squeezed(entry.key);
    // Without its =, a line that starts with the key's words.
    const std::size_t changes = equals == std::string::npos
                                    ? (text.starts_with(key.substr(0, key.size() - 1)) ? 0 : fewest)
                                    : changesBetween(text.substr(0, equals + 1), key);
    if (changes < fewest) {
      fewest = changes;
      nearest = entry.key;
    }
  }
  return nearest;
}

// "YES, NO or NEW".
std::string wordList(std::span<const std::string_view> words) {
  std::string text;
  for (std::size_t n = 0; n < words.size(); ++n) {
    if (n > 0) {
      text += n + 1 == words.size() ? " or " : ", ";
    }
    text += words[n];
  }
  return text;
}

std::string linePlace(int lineNumber) {
  return std::string(settingsFileName) + " line " + std::to_string(lineNumber) + ": ";
}

// What is said of a line whose key takes its value otherwise than as written, if anything.
std::optional<std::string> valueNote(const SettingKey& entry, const FixedText& line,
                                     const Settings& settings) {
  const std::string value =
      trimTrailing(subText(line, static_cast<int>(entry.key.size()) + 1, line.width())).str();
  if (value.empty()) {
    return std::nullopt;
  }
  const std::string written = quotedText(line);
  const std::string_view startsBlank = " (a value starts right after the =)";
  const bool blankFirst = value.front() == ' ';
  if (entry.kind == ValueKind::word) {
    const std::string taken = trimTrailing(settings.*entry.field).str();
    const bool known =
        std::find(entry.words.begin(), entry.words.end(), taken) != entry.words.end();
    const std::string_view takenAs = known ? std::string_view(taken) : *entry.fallback;
    if (upperText(std::string_view(value)).view() == takenAs) {
      return std::nullopt;
    }
    return written + " is taken as " + std::string(takenAs) + " (" + wordList(entry.words) + ")";
  }
  if (!blankFirst || entry.field == &Settings::inputName) {
    // A quote file name with a blank first is refused as the name it is.
    return std::nullopt;
  }
  if (entry.fallback) {
    return written + " is taken as " + std::string(*entry.fallback) + std::string(startsBlank);
  }
  return written + " is taken as the default" + std::string(startsBlank);
}

// A name longer than its field, which the run would cut.
std::optional<OverlongName> overlongName(const SettingKey& entry, const FixedText& line,
                                         const Settings& settings) {
  const int width = (settings.*entry.field).width();
  const std::size_t length =
      trimTrailing(subText(line, static_cast<int>(entry.key.size()) + 1, line.width())).size();
  // An output whose name starts with a blank is off, whatever the name's length.
  const bool off = entry.fallback && line.at(static_cast<int>(entry.key.size()) + 1) == ' ';
  if (entry.kind != ValueKind::name || off || length <= static_cast<std::size_t>(width)) {
    return std::nullopt;
  }
  return OverlongName{entry.field, quotedText(line),
                      "Check for a name of " + std::to_string(width) +
                          " characters at most after " + std::string(entry.key) + " in " +
                          std::string(settingsFileName)};
}

// Reads one line's notes, and keeps the name it sets if that is too long, in place of an
// earlier line's of the same key.
class LineNotes {
 public:
  explicit LineNotes(SettingsReading& reading) : reading_(reading) {}

  void noteLine(const FixedText& line, int lineNumber, const Settings& settings) {
    const std::string text = trimTrailing(line).str();
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || commentMarks.find(text[first]) != std::string_view::npos) {
      return;
    }
    for (std::size_t n = 0; n < settingKeys.size(); ++n) {
      const SettingKey& entry = settingKeys[n];
      if (!startsWithKey(line, entry.key)) {
        continue;
      }
      if (const std::optional<std::string> note = valueNote(entry, line, settings)) {
        reading_.notes.push_back(linePlace(lineNumber) + *note);
      }
      overlong_[n] = overlongName(entry, line, settings);
      lines_[n] = lineNumber;
      return;
    }
    std::string note = linePlace(lineNumber) + "'" + quotedText(line) + "' is no setting";
    if (const std::optional<std::string_view> key = keyMeant(text)) {
      note += " (did you mean " + std::string(*key) + "?)";
    }
    reading_.notes.push_back(note);
  }

  // The names still too long once every line is read, in the order of their lines.
  void finish() {
    std::array<std::size_t, settingKeys.size()> order{};
    for (std::size_t n = 0; n < order.size(); ++n) {
      order[n] = n;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return lines_[a] < lines_[b]; });
    for (const std::size_t n : order) {
      if (overlong_[n]) {
        reading_.overlong.push_back(*overlong_[n]);
      }
    }
  }

 private:
  SettingsReading& reading_;
  std::array<std::optional<OverlongName>, settingKeys.size()> overlong_;
  std::array<int, settingKeys.size()> lines_{};
};

}  // namespace

SettingsReading readSettings(Settings& settings, TextFile& settingsFile, Screen& screen) {
  SettingsReading reading;
  LineNotes notes(reading);
  storeValue(settings.period, TextValue(dailyPeriod));
  storeValue(settings.removeSpaces, TextValue(" "));
  settingsFile.rewind();
  int lineNumber = 0;
  while (!settingsFile.atEnd()) {
    screen.checkBreak();
    FixedText& line = settingsFile.record();
    // No line holds a Ctrl-Z, so one left in the record says that the read took no line: a
    // failed read, or the one that finds the end of a pipe.
    line.store(noLineMark);
    settingsFile.readNext();
    if (line.view().starts_with(noLineMark)) {
      continue;
    }
    ++lineNumber;
    if (lineNumber == 1 && line.view().starts_with(byteOrderMark)) {
      line.store(line.view().substr(byteOrderMark.size()));
    }
    applyLine(settings, line, screen);
    notes.noteLine(line, lineNumber, settings);
  }
  notes.finish();
  return reading;
}

std::string quotedLine(std::string_view line) {
  std::string text(line);
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  return text;
}

std::string_view keyOf(FixedText Settings::*field) {
  return std::find_if(settingKeys.begin(), settingKeys.end(),
                      [field](const SettingKey& entry) { return entry.field == field; })
      ->key;
}

bool outputEnabled(const FixedText& outputName) {
  return compareValues(upperText(outputName), TextValue(noOutput)) != 0;
}

HistoryMode historyModeOf(const FixedText& value) {
  struct ModeWord {
    std::string_view word;
    HistoryMode mode;
  };
  static constexpr ModeWord modeWords[] = {{switchOnWord, HistoryMode::everyQuote},
                                           {newQuotesWord, HistoryMode::newQuotes}};
  for (const ModeWord& entry : modeWords) {
    if (compareValues(trimTrailing(value), TextValue(entry.word)) == 0) {
      return entry.mode;
    }
  }
  return HistoryMode::off;
}

bool switchOn(const FixedText& value) {
  return compareValues(trimTrailing(value), TextValue(switchOnWord)) == 0;
}

}  // namespace tkrx
