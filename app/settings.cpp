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
  int valueWidth;
  std::string_view shownWhenRead;  // field that shows the value as read
  std::optional<std::string_view> fallback;
  std::string_view shownAfterEveryLine;
};

const std::array<SettingKey, 7> settingKeys{{
    {"INPUT FILE=", &Settings::inputName, 60, {}, std::nullopt, {}},
    {"OUTPUT FILE1=", &Settings::output1Name, 60, Output1Field, "NONE", {}},
    {"OUTPUT FILE2=", &Settings::output2Name, 60, Output2Field, "NONE", {}},
    {"OUTPUT FILE3=", &Settings::output3Name, 60, Output3Field, "NONE", {}},
    {"PERIOD=", &Settings::period, 1, {}, "D", {}},
    {"REMOVE SPACES=", &Settings::removeSpaces, 3, {}, "NO", RemoveSpacesField},
    {"HISTORY=", &Settings::history, 3, {}, "NO", {}},
}};

void applyLine(Settings& settings, const FixedText& line, Screen& screen) {
  for (const SettingKey& entry : settingKeys) {
    FixedText& field = settings.*entry.field;
    const int keyLength = static_cast<int>(entry.key.size());
    if (compareValues(upperText(subText(line, 1, keyLength)), TextValue(entry.key)) == 0) {
      storeValue(field, upperText(trimTrailing(subText(line, keyLength + 1, entry.valueWidth))));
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
  storeValue(settings.period, TextValue("D"));
  storeValue(settings.removeSpaces, TextValue(" "));
  settingsFile.rewind();
  while (!settingsFile.atEnd()) {
    screen.checkBreak();
    settingsFile.readNext();
    applyLine(settings, settingsFile.record(), screen);
  }
}

bool outputEnabled(const FixedText& outputName) {
  return compareValues(upperText(outputName), TextValue("NONE")) != 0;
}

bool switchOn(const FixedText& value) {
  return compareValues(trimTrailing(value), TextValue("YES")) == 0;
}

}  // namespace tkrx
