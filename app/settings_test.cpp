/*
 * Checks how TKRX.INI is read, from the bytes on disk to the stored values, the screen fields and
 * the notes. A test hands a text to the fixture's read, which writes the file, opens the main
 * screen and runs readSettings. The settings come back as the result, while the notes and the
 * overlong names stay in the fixture until the next read replaces them. Two tables drive most of
 * the line rules, one for the value stored and one for the exact notes. The functions that
 * interpret a stored value are also tried on values built by hand.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The file has to be on disk and the main screen open before readSettings runs, since it reads
  // the one and shows values on the other. Every call starts from new Settings, so nothing carries
  // over between the cases of a loop. The member reading is replaced as a whole, so a test must
  // look at it before it reads again.
  Settings read(const std::string& content) {
    directory.write("TKRX.INI", content);
    screen.openScreen(MainScreen);
    Settings settings;
    reading = readSettings(settings, settingsFile, screen);
    return settings;
  }

  // Trailing blanks are dropped, so an expected text is written without padding and a blank field
  // compares equal to "".
  std::string shown(std::string_view field) const {
    return trimTrailing(screen.fieldText(field)).str();
  }

  TestDirectory directory;
  // Members are built in the order they are declared: files needs dos, and settingsFile needs
  // files and name, so these four must keep this order.
  DosFileSystem dos;
  FileTable files{dos};
  const FixedText name{8, "TKRX.INI"};
  // The record is 80 characters long. The longest line that a test compares whole, OUTPUT FILE1=
  // with a 66-character name, takes 13 + 66 = 79 of them.
  TextFile settingsFile{files, name, 80};
  SettingsReading reading;
};

// A stored value fills its field, so view() gives "NONE" with 56 blanks after it for a width of
// 60. Comparing with the padded text checks those blanks too.
std::string padded(const std::string& text, int width) {
  return std::string(FixedText(width, text).view());
}

// One line that can be read is enough for the keys left out to get their defaults; the next test
// shows the contrast. The input name has no default and stays blank.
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
  // The default reaches the screen for this field, unlike the output names, which are shown before
  // theirs is applied.
  EXPECT_EQ(shown(RemoveSpacesField), "NO");
}

// Byte 1A is the DOS end-of-file mark, so both contents hold no line at all. The period is D even
// then, but the switches and the output name stay blank instead of becoming NO and NONE.
TEST_F(SettingsTest, EmptyOrMissingFileAppliesNoDefault) {
  for (const char* content : {"", "\x1a"}) {
    const Settings settings = read(content);
    EXPECT_EQ(settings.period.view(), "D");
    EXPECT_EQ(settings.removeSpaces.view(), "   ");
    EXPECT_EQ(settings.output1Name.view(), padded("", 60));
    EXPECT_EQ(settings.history.view(), "   ");
  }
}

// The content is a whole file, of one or more lines. The member pointer picks the one setting to
// compare, and the expected text is given without its padding.
struct LineCase {
  std::string content;
  FixedText Settings::*field;
  std::string expected;
};

// GoogleTest finds this overload by the argument's type. PrintToString escapes the line ends and
// tabs, which would otherwise garble the report of a failure.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.content);
}

class SettingsLineTest : public SettingsTest, public testing::WithParamInterface<LineCase> {};

TEST_P(SettingsLineTest, ValueAsStored) {
  const Settings settings = read(GetParam().content);
  // The expected text is padded to the field's own width, so one test body serves fields from 1 to
  // 60 characters wide.
  const FixedText& field = settings.*GetParam().field;
  EXPECT_EQ(field.view(), padded(GetParam().expected, field.width()));
}

// Ten characters more than the input name holds, so the case that uses it expects the first 60.
const std::string seventyColumns(70, 'Q');

// Keys match in either case but only from column 1, and the last line for a key wins, even when it
// is empty. A blank right after the = makes an output name or a switch fall back to its default,
// while the input name, having none, keeps the blank. A tab is expanded to the next stop of eight
// columns: INPUT FILE= ends at column 11, so the tab fills columns 12 to 16, and A follows five
// blanks.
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
        LineCase{"CURRENCY=eur\r\n", &Settings::currency, "EUR"},
        LineCase{"ticker map=maps\\tickers.map\r\n", &Settings::tickerMap, "MAPS\\TICKERS.MAP"},
        LineCase{"TICKER MAP=T.MAP\r\nTICKER MAP=\r\n", &Settings::tickerMap, ""}));

// Output 2 is set to nothing and output 3 has no line. Both are stored as NONE, yet their screen
// fields stay blank, because the names are shown before the defaults go in.
TEST_F(SettingsTest, NamesAreShownAsReadBeforeTheirDefault) {
  read("OUTPUT FILE1=c:\\q\\prices.prn\r\nOUTPUT FILE2=\r\nREMOVE SPACES=yes\r\n");
  EXPECT_EQ(shown(Output1Field), "C:\\Q\\PRICES.PRN");
  EXPECT_EQ(shown(Output2Field), "");
  EXPECT_EQ(shown(Output3Field), "");
  EXPECT_EQ(shown(RemoveSpacesField), "YES");
}

// switchOn compares the case as it stands, which suffices for settings that are upper-cased when
// read, while outputEnabled also takes a lower-case none. The whole name has to be NONE, so a file
// called NONE.TXT is still an output.
TEST(SwitchTest, OnlyYesCounts) {
  EXPECT_TRUE(switchOn(FixedText(3, "YES")));
  EXPECT_FALSE(switchOn(FixedText(3, "YE")));
  EXPECT_FALSE(switchOn(FixedText(3, "yes")));
  EXPECT_FALSE(outputEnabled(FixedText(60, "none")));
  EXPECT_FALSE(outputEnabled(FixedText(60, "NONE")));
  EXPECT_TRUE(outputEnabled(FixedText(60, "NONE.TXT")));
}

// The empty file of the last case leaves the field blank instead of NO, so historyModeOf must take
// blanks as off too.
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

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique in the table. The notes are listed in the order of their lines.
struct NoteCase {
  const char* name;
  std::string content;
  std::vector<std::string> notes;
};

// Prints the name alone, as the contents hold control bytes and several lines.
void PrintTo(const NoteCase& c, std::ostream* out) {
  *out << c.name;
}

class SettingsNoteTest : public SettingsTest, public testing::WithParamInterface<NoteCase> {};

TEST_P(SettingsNoteTest, EveryLineNotTakenAsWrittenIsSaid) {
  read(GetParam().content);
  // Comparing the whole list makes an extra, a missing or a reordered note fail.
  EXPECT_EQ(reading.notes, GetParam().notes);
  // No content in the table may therefore hold a name longer than its field.
  EXPECT_TRUE(reading.overlong.empty());
}

// Each value here is one the reader takes as written, so this text must give no note.
const std::string exampleSettings =
    "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE2=QUOTES.CSV\r\n"
    "OUTPUT FILE3=METASTK.TXT\r\nPERIOD=D\r\nREMOVE SPACES=YES\r\nHISTORY=YES\r\n";

// A line that is no setting is quoted as it stands, except that control bytes turn into question
// marks. Switch lines are judged one by one, so a HISTORY= line gets its note even when a later
// one replaces it; overlong names differ in this. An empty or all-blank value is silent. In the
// last case HISTORY=MAYBE, 13 characters, overwrites the start of the 16 of INPUT FILE=Q.TXT, and
// the TXT left in columns 14 to 16 makes it HISTORY=MAYBETXT.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsNoteTest,
    testing::Values(
        NoteCase{"TheExample", exampleSettings, {}},
        NoteCase{"LineFeedsOnly", "INPUT FILE=Q.TXT\nHISTORY=NEW\n", {}},
        NoteCase{"BlankAndCommentLines",
                 "\r\n   \r\n; the quote file\r\n# outputs\r\n  ; indented\r\n\t\r\n",
                 {}},
        NoteCase{"EmptyValuesAreTheDefaults",
                 "OUTPUT FILE1=\r\nHISTORY=\r\nREMOVE SPACES=  \r\nDATE FORMAT=\r\n",
                 {}},
        NoteCase{"LowerCaseIsTaken", "history=new\r\nremove spaces=no\r\nperiod=weekly\r\n", {}},
        NoteCase{"AByteOrderMarkIsReadPast", "\xEF\xBB\xBFINPUT FILE=Q.TXT\r\n", {}},
        NoteCase{"ABlankInTheKey",
                 "INPUT FILE=Q.TXT\r\nPERIOD=D\r\nOUTPUT FILE 1=P.PRN\r\n",
                 {"TKRX.INI line 3: 'OUTPUT FILE 1=P.PRN' is no setting (did you mean "
                  "OUTPUT FILE1=?)"}},
        NoteCase{"BlanksAroundTheEquals",
                 "INPUT FILE = X\r\nDATE FORMAT = YYYY-MM-DD\r\n",
                 {"TKRX.INI line 1: 'INPUT FILE = X' is no setting (did you mean INPUT FILE=?)",
                  "TKRX.INI line 2: 'DATE FORMAT = YYYY-MM-DD' is no setting (did you mean "
                  "DATE FORMAT=?)"}},
        NoteCase{"AnIndentedKey",
                 "  history=yes\r\n",
                 {"TKRX.INI line 1: '  history=yes' is no setting (did you mean HISTORY=?)"}},
        NoteCase{"AMisspeltKey",
                 "OUTPT FILE2=Q.CSV\r\nREMOVE SPACE=YES\r\n",
                 {"TKRX.INI line 1: 'OUTPT FILE2=Q.CSV' is no setting (did you mean "
                  "OUTPUT FILE2=?)",
                  "TKRX.INI line 2: 'REMOVE SPACE=YES' is no setting (did you mean "
                  "REMOVE SPACES=?)"}},
        NoteCase{"TheEqualsLeftOut",
                 "INPUT FILE QUOTES.TXT\r\n",
                 {"TKRX.INI line 1: 'INPUT FILE QUOTES.TXT' is no setting (did you mean "
                  "INPUT FILE=?)"}},
        NoteCase{"NothingLikeAKey",
                 "[quotes]\r\nCOLOUR=BLUE\r\n",
                 {"TKRX.INI line 1: '[quotes]' is no setting",
                  "TKRX.INI line 2: 'COLOUR=BLUE' is no setting"}},
        // A byte-order mark other than before the first line is no part of a key.
        NoteCase{"AByteOrderMarkOnALaterLine",
                 "PERIOD=D\r\n\xEF\xBB\xBFHISTORY=YES\r\n",
                 {"TKRX.INI line 2: '\xEF\xBB\xBFHISTORY=YES' is no setting"}},
        NoteCase{"ControlBytesAreNotWrittenOut",
                 "\x1b[2J\x07\r\n",
                 {"TKRX.INI line 1: '?[2J?' is no setting"}},
        NoteCase{"SwitchWordsItDoesNotTake",
                 "HISTORY=ALWAYS\r\nREMOVE SPACES=TRUE\r\nHISTORY=Y\r\nREMOVE SPACES=NEW\r\n",
                 {"TKRX.INI line 1: HISTORY=ALWAYS is taken as NO (YES, NO or NEW)",
                  "TKRX.INI line 2: REMOVE SPACES=TRUE is taken as NO (YES or NO)",
                  "TKRX.INI line 3: HISTORY=Y is taken as NO (YES, NO or NEW)",
                  "TKRX.INI line 4: REMOVE SPACES=NEW is taken as NO (YES or NO)"}},
        NoteCase{"ASwitchWordWithMoreAfterIt",
                 "HISTORY=YESPLEASE\r\nHISTORY=NEWS\r\n",
                 {"TKRX.INI line 1: HISTORY=YESPLEASE is taken as YES (YES, NO or NEW)",
                  "TKRX.INI line 2: HISTORY=NEWS is taken as NEW (YES, NO or NEW)"}},
        NoteCase{"ABlankAfterTheEquals",
                 "DATE FORMAT= YYYY-MM-DD\r\nOUTPUT FILE1= P.PRN\r\nHISTORY= YES\r\n"
                 "PERIOD= W\r\nCURRENCY= EUR\r\n",
                 {"TKRX.INI line 1: DATE FORMAT= YYYY-MM-DD is taken as the default (a value "
                  "starts right after the =)",
                  "TKRX.INI line 2: OUTPUT FILE1= P.PRN is taken as NONE (a value starts right "
                  "after the =)",
                  "TKRX.INI line 3: HISTORY= YES is taken as NO (YES, NO or NEW)",
                  "TKRX.INI line 4: PERIOD= W is taken as D (a value starts right after the =)",
                  "TKRX.INI line 5: CURRENCY= EUR is taken as the default (a value starts right "
                  "after the =)"}},
        // Refused as a name with a blank, by the message of the quote file's stop.
        NoteCase{"AQuoteFileNameWithABlankFirst", "INPUT FILE= Q.TXT\r\n", {}},
        // Read by the rules of every text file: each carriage return goes back to column 1, so
        // the line holds what is left of both.
        NoteCase{"CarriageReturnsOnly",
                 "INPUT FILE=Q.TXT\rHISTORY=MAYBE\r",
                 {"TKRX.INI line 1: HISTORY=MAYBETXT is taken as NO (YES, NO or NEW)"}}),
    [](const testing::TestParamInfo<NoteCase>& test) { return test.param.name; });

// The note table shows only that such a line draws no complaint; this shows that its value is
// stored.
TEST_F(SettingsTest, AByteOrderMarkBeforeTheFirstKeyIsReadPast) {
  EXPECT_EQ(trimTrailing(read("\xEF\xBB\xBFINPUT FILE=Q.TXT\r\n").inputName).str(), "Q.TXT");
}

// The output line comes first in the file, so its entry comes first, although the input name is
// the first field of Settings.
TEST_F(SettingsTest, ANameLongerThanItsFieldIsKeptForTheStop) {
  const std::string longName = "PRICES-WITH-A-VERY-LONG-NAME-THAT-GOES-BEYOND-SIXTY-CHARACTERS.PRN";
  read("OUTPUT FILE1=" + longName + "\r\nINPUT FILE=" + std::string(61, 'Q') + "\r\n");
  // An assertion that ends the test here keeps the indexing below within the list.
  ASSERT_EQ(reading.overlong.size(), 2u);
  EXPECT_EQ(reading.overlong[0].field, &Settings::output1Name);
  EXPECT_EQ(reading.overlong[0].line, "OUTPUT FILE1=" + longName);
  EXPECT_EQ(reading.overlong[0].hint,
            "Check for a name of 60 characters at most after OUTPUT FILE1= in TKRX.INI");
  EXPECT_EQ(reading.overlong[1].field, &Settings::inputName);
  // A name kept for the stop is not reported a second time as a note.
  EXPECT_TRUE(reading.notes.empty());
}

// The limit lies between 60 and 61 characters, and blanks at the end do not count: 60 and four
// blanks still fit. A long name replaced by a later line is forgotten, and a short one replaced by
// a long one is not enough.
TEST_F(SettingsTest, OnlyTheNameInEffectCounts) {
  const std::string sixty(60, 'Q');
  const struct {
    std::string content;
    std::size_t overlong;
  } cases[] = {
      {"INPUT FILE=" + sixty + "\r\n", 0},
      {"INPUT FILE=" + sixty + "R\r\n", 1},
      {"INPUT FILE=" + sixty + "R\r\nINPUT FILE=Q.TXT\r\n", 0},
      {"INPUT FILE=Q.TXT\r\nINPUT FILE=" + sixty + "R\r\n", 1},
      {"OUTPUT FILE4=" + sixty + "    \r\n", 0},
      {"TICKER MAP=" + sixty + "R\r\n", 1},
      // Off, whatever follows.
      {"OUTPUT FILE2= " + sixty + "\r\n", 0},
  };
  for (const auto& [content, overlong] : cases) {
    read(content);
    EXPECT_EQ(reading.overlong.size(), overlong) << content;
  }
}

}  // namespace
}  // namespace tkrx
