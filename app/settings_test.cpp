#include "app/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/file_services.h"
#include "platform/dos/file_services_test_support.h"
#include "screen/main_screen.h"
#include "screen/screen.h"
#include "screen/screen_test_support.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// Reads a settings file through the real text file and a headless main screen.
class SettingsTest : public testing::Test, protected HeadlessScreen {
 protected:
  Settings read(const std::string& content) {
    directory.write("TKRX.INI", content);
    screen.openScreen(MainScreen);
    Settings settings;
    readSettings(settings, settingsFile, screen);
    return settings;
  }

  std::string shown(std::string_view field) const {
    return trimTrailing(screen.fieldText(field)).str();
  }

  TestDirectory directory;
  DosFileSystem dos;
  FileTable files{dos};
  const FixedText name{8, "TKRX.INI"};
  TextFile settingsFile{files, name, 80};
};

std::string padded(const std::string& text, int width) {
  return std::string(FixedText(width, text).view());
}

TEST_F(SettingsTest, OnlyAPeriodLineGivesEveryDefault) {
  const Settings settings = read("PERIOD=w\r\n");
  EXPECT_EQ(settings.period.view(), "W");
  for (const FixedText* output :
       {&settings.output1Name, &settings.output2Name, &settings.output3Name}) {
    EXPECT_EQ(output->view(), padded("NONE", 60));
  }
  EXPECT_EQ(settings.removeSpaces.view(), "NO ");
  EXPECT_EQ(settings.history.view(), "NO ");
  EXPECT_EQ(settings.inputName.view(), padded("", 60));
  EXPECT_EQ(shown(RemoveSpacesField), "NO");
}

TEST_F(SettingsTest, EmptyOrMissingFileAppliesNoDefault) {
  for (const char* content : {"", "\x1a"}) {
    const Settings settings = read(content);
    EXPECT_EQ(settings.period.view(), "D");
    EXPECT_EQ(settings.removeSpaces.view(), "   ");
    EXPECT_EQ(settings.output1Name.view(), padded("", 60));
    EXPECT_EQ(settings.history.view(), "   ");
  }
}

struct LineCase {
  std::string content;
  FixedText Settings::*field;
  std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.content);
}

class SettingsLineTest : public SettingsTest, public testing::WithParamInterface<LineCase> {};

TEST_P(SettingsLineTest, ValueAsStored) {
  const Settings settings = read(GetParam().content);
  const FixedText& field = settings.*GetParam().field;
  EXPECT_EQ(field.view(), padded(GetParam().expected, field.width()));
}

const std::string seventyColumns(70, 'Q');

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsLineTest,
    testing::Values(
        LineCase{"OUTPUT FILE1=\r\n", &Settings::output1Name, "NONE"},
        LineCase{"OUTPUT FILE1=      \r\n", &Settings::output1Name, "NONE"},
        LineCase{"OUTPUT FILE2= C:\\Q.CSV\r\n", &Settings::output2Name, "NONE"},
        LineCase{"output file3=c:\\quotes\\ms.txt\r\n", &Settings::output3Name,
                 "C:\\QUOTES\\MS.TXT"},
        LineCase{"OUTPUT FILE1=none\r\n", &Settings::output1Name, "NONE"},
        LineCase{"remove spaces=yes\r\n", &Settings::removeSpaces, "YES"},
        LineCase{"REMOVE SPACES= YES\r\n", &Settings::removeSpaces, "NO"},
        LineCase{"HISTORY=YESPLEASE\r\n", &Settings::history, "YES"},
        LineCase{"HISTORY=Y\r\n", &Settings::history, "Y"},
        LineCase{"PERIOD=Weekly\r\n", &Settings::period, "W"},
        LineCase{"PERIOD=\r\n", &Settings::period, "D"},
        LineCase{"INPUT FILE=" + seventyColumns + "\r\n", &Settings::inputName,
                 seventyColumns.substr(0, 60)},
        LineCase{"INPUT FILE=A.TXT\r\nINPUT FILE=B.TXT\r\n", &Settings::inputName, "B.TXT"},
        LineCase{"INPUT FILE=A.TXT\r\n INPUT FILE=B.TXT\r\n", &Settings::inputName, "A.TXT"},
        LineCase{"INPUT FILE= A.TXT\r\n", &Settings::inputName, " A.TXT"},
        LineCase{"INPUT FILE=\tA\r\n", &Settings::inputName, "     A"},
        LineCase{"OUTPUT FILE1=A\r\nOUTPUT FILE1=\r\n", &Settings::output1Name, "NONE"},
        LineCase{"date format=yyyy-mm-dd\r\n", &Settings::dateFormat, "YYYY-MM-DD"},
        LineCase{"DECIMAL MARK=,\r\n", &Settings::decimalMark, ","},
        LineCase{"OUTPUT FILE4=prices.ldg\r\n", &Settings::output4Name, "PRICES.LDG"},
        LineCase{"PERIOD=W\r\n", &Settings::output4Name, "NONE"},
        LineCase{"PRICE FORMAT=beancount\r\n", &Settings::priceFormat, "BEANCOUNT"},
        LineCase{"CURRENCY=eur\r\n", &Settings::currency, "EUR"}));

TEST_F(SettingsTest, NamesAreShownAsReadBeforeTheirDefault) {
  read("OUTPUT FILE1=c:\\q\\prices.prn\r\nOUTPUT FILE2=\r\nREMOVE SPACES=yes\r\n");
  EXPECT_EQ(shown(Output1Field), "C:\\Q\\PRICES.PRN");
  EXPECT_EQ(shown(Output2Field), "");
  EXPECT_EQ(shown(Output3Field), "");
  EXPECT_EQ(shown(RemoveSpacesField), "YES");
}

TEST(SwitchTest, OnlyYesCounts) {
  EXPECT_TRUE(switchOn(FixedText(3, "YES")));
  EXPECT_FALSE(switchOn(FixedText(3, "YE")));
  EXPECT_FALSE(switchOn(FixedText(3, "yes")));
  EXPECT_FALSE(outputEnabled(FixedText(60, "none")));
  EXPECT_FALSE(outputEnabled(FixedText(60, "NONE")));
  EXPECT_TRUE(outputEnabled(FixedText(60, "NONE.TXT")));
}

TEST_F(SettingsTest, TheHistoryKeysValues) {
  const std::pair<const char*, HistoryMode> cases[] = {
      {"HISTORY=YES\r\n", HistoryMode::everyQuote},
      {"HISTORY=new\r\n", HistoryMode::newQuotes},
      {"HISTORY=NEW \r\n", HistoryMode::newQuotes},
      {"HISTORY=NO\r\n", HistoryMode::off},
      // Three characters are read, and a blank before the word is one of them.
      {"HISTORY=NEWS\r\n", HistoryMode::newQuotes},
      {"HISTORY= NEW\r\n", HistoryMode::off},
      {"HISTORY=\r\n", HistoryMode::off},
      {"", HistoryMode::off},
  };
  for (const auto& [text, mode] : cases) {
    EXPECT_EQ(historyModeOf(read(text).history), mode) << text;
  }
}

}  // namespace
}  // namespace tkrx
