#include "app/settings.h"

#include <array>
#include <optional>
#include <string_view>

#include "screen/main_screen.h"
#include "screen/screen.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// One key of the settings file. After every line, whatever it held, a field
// whose first character is a blank falls back to its default, and some fields
// are shown again.
struct SettingKey {
  std::string_view key;
  FixedText Settings::*field;
  std::string_view shownWhenRead;  // field that shows the value as read
  std::optional<std::string_view> fallback;
  std::string_view shownAfterEveryLine;
};

// The output name that turns an output off, the period when none is set, and
// the two values of a switch.
constexpr std::string_view noOutput = "NONE";
constexpr std::string_view dailyPeriod = "D";
constexpr std::string_view switchOnWord = "YES";
constexpr std::string_view switchOffWord = "NO";
// HISTORY=NEW: only the quotes whose lines the history does not hold yet.
constexpr std::string_view newQuotesWord = "NEW";

const std::array<SettingKey, 12> settingKeys{{
    {"INPUT FILE=", &Settings::inputName, {}, std::nullopt, {}},
    {"OUTPUT FILE1=", &Settings::output1Name, Output1Field, noOutput, {}},
    {"OUTPUT FILE2=", &Settings::output2Name, Output2Field, noOutput, {}},
    {"OUTPUT FILE3=", &Settings::output3Name, Output3Field, noOutput, {}},
    {"PERIOD=", &Settings::period, {}, dailyPeriod, {}},
    {"REMOVE SPACES=", &Settings::removeSpaces, {}, switchOffWord, RemoveSpacesField},
    {"HISTORY=", &Settings::history, {}, switchOffWord, {}},
    // Not shown: the main window stays as it is. Their readers take a blank as the default.
    {"DATE FORMAT=", &Settings::dateFormat, {}, std::nullopt, {}},
    {"DECIMAL MARK=", &Settings::decimalMark, {}, std::nullopt, {}},
    {"OUTPUT FILE4=", &Settings::output4Name, {}, noOutput, {}},
    {"PRICE FORMAT=", &Settings::priceFormat, {}, std::nullopt, {}},
    {"CURRENCY=", &Settings::currency, {}, std::nullopt, {}},
}};

void applyLine(Settings& settings, const FixedText& line, Screen& screen) {
  for (const SettingKey& entry : settingKeys) {
    FixedText& field = settings.*entry.field;
    const int keyLength = static_cast<int>(entry.key.size());
    if (compareValues(upperText(subText(line, 1, keyLength)), TextValue(entry.key)) == 0) {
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

}  // namespace

void readSettings(Settings& settings, TextFile& settingsFile, Screen& screen) {
  storeValue(settings.period, TextValue(dailyPeriod));
  storeValue(settings.removeSpaces, TextValue(" "));
  settingsFile.rewind();
  while (!settingsFile.atEnd()) {
    screen.checkBreak();
    settingsFile.readNext();
    applyLine(settings, settingsFile.record(), screen);
  }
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
