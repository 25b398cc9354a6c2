#include "app/conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/breaks_fake.h"
#include "platform/dosfs.h"
#include "platform/dosfs_test_directory.h"
#include "platform/fake_clock.h"
#include "platform/scripted_keys.h"
#include "screen/display.h"
#include "screen/main_screen.h"
#include "screen/screen.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

const std::string xyzA = " XYZ      123400    51.250    49.875    50.125    +0.250      16:10\r\n";
const std::string xyzB = " XYZ     123400    51.250    49.875    50.125    +0.250   3/14\r\n";

// The whole main flow on a stopped clock, in a scratch directory, with a
// keyboard that answers every wait at once.
class ConversionTest : public testing::Test {
 protected:
  void run(LocalTime today = {1994, 3, 15, 16, 30, 0}) {
    FakeClock calendar(today);
    Conversion conversion(screen, files, calendar, nullptr);
    conversion.runMain();
    stocksFound = conversion.stocksFound();
  }

  std::string shown(std::string_view field) const {
    return trimTrailing(screen.fieldText(field)).str();
  }

  TestDirectory directory;
  DosFileSystem dos;
  FileTable files{dos};
  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
  ScriptedKeys keys;
  FakeClock keyboardClock{{1994, 3, 15, 16, 30, 0}};
  FakeBreaks breaks;
  Screen screen{display, keys, keyboardClock, nullptr, breaks};
  bool stocksFound = false;
};

TEST_F(ConversionTest, WorkedExampleWritesEveryOutput) {
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE2=QUOTES.CSV\r\n"
                  "OUTPUT FILE3=METASTK.TXT\r\nHISTORY=YES\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA + xyzB);
  run();
  EXPECT_TRUE(stocksFound);
  EXPECT_EQ(directory.read("PRICES.PRN"), "\"XYZ\",50.125\r\n\"XYZ\",50.125,03/14/94\r\n");
  const std::string spreadsheet =
      "\"XYZ\",50.125,03/15/94,51.25,49.875,123400\r\n"
      "\"XYZ\",50.125,03/14/94,51.25,49.875,123400\r\n";
  EXPECT_EQ(directory.read("QUOTES.CSV"), spreadsheet);
  EXPECT_EQ(directory.read("CHISTORY.TXT"), spreadsheet);
  EXPECT_EQ(directory.read("METASTK.TXT"),
            "XYZ,D,03/15/94,51.25,49.875,50.125,123400\r\n"
            "XYZ,D,03/14/94,51.25,49.875,50.125,123400\r\n");
  EXPECT_EQ(shown(MessageLine), std::string(xyzB.substr(0, xyzB.size() - 2)));
  EXPECT_EQ(shown(HintLine), "");
}

TEST_F(ConversionTest, NewYearsDayTakesLastYearsYear) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE3=METASTK.TXT\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA);
  run({2000, 1, 1, 0, 5, 0});
  EXPECT_EQ(directory.read("METASTK.TXT"), "XYZ,D,01/01/99,51.25,49.875,50.125,123400\r\n");
}

TEST_F(ConversionTest, MissingOutputDirectoryStopsWithItsHint) {
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n"
                  "OUTPUT FILE2=c:\\nodir\\prices.prn\r\nOUTPUT FILE3=METASTK.TXT\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA + xyzA);
  run();
  EXPECT_EQ(shown(MessageLine), "ERROR 3 PATH NOT FOUND C:\\NODIR\\PRICES.PRN");
  EXPECT_EQ(shown(HintLine),
            "Check for valid directory name in the line OUTPUT FILE2= in TKRX.INI file");
  EXPECT_EQ(shown(InputFileField), "QUOTES.TXT");
  EXPECT_EQ(shown(Output3Field), "METASTK.TXT");
  EXPECT_EQ(directory.read("PRICES.PRN"), "");
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "METASTK.TXT"));
}

TEST_F(ConversionTest, NoQuoteLineAfterTheFirst) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n");
  directory.write("QUOTES.TXT", xyzA);
  directory.write("PRICES.PRN", "old\r\n");
  run();
  EXPECT_FALSE(stocksFound);
  EXPECT_EQ(shown(MessageLine), "No stocks found - Press F1 for help - Any other key to exit");
  EXPECT_EQ(directory.read("PRICES.PRN"), "");
}

}  // namespace
}  // namespace tkrx
