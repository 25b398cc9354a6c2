/*
 * Runs whole conversions on files in a scratch directory and checks the files written, the screen
 * fields, the notes and messages, and how the run ended. A test writes TKRX.INI and a report,
 * scripts the keys that a wait will take, runs, and reads back what is there. Each run builds its
 * own Conversion, but the screen, keys, breaks and file table belong to the fixture and carry over
 * between the runs of one test, so a loop has to reset what it counts on. One derived fixture
 * breaks the run at a chosen poll; another gives it a message sink in place of a terminal.
 */
#include "app/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/clock_fake.h"
#include "platform/dos/file_services.h"
#include "platform/dos/file_services_test_support.h"
#include "screen/main_screen.h"
#include "screen/program_exit.h"
#include "screen/screen.h"
#include "screen/screen_test_support.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// The same quote in the two column layouts: here the volume starts one column further right than
// in xyzB. The last column holds a time, so the quote takes the date of the run's clock.
const std::string xyzA = " XYZ      123400    51.250    49.875    50.125    +0.250      16:10\r\n";
// The last column holds a month and day without a year: with the clock in 1994, 3/14 becomes
// 03/14/94.
const std::string xyzB = " XYZ     123400    51.250    49.875    50.125    +0.250   3/14\r\n";

// The key that answers a stop's one wait, as a run without a terminal answers it.
constexpr ScriptedKey escAtTheStop{escKeyWord, 0};

// The whole main flow on a stopped clock, in a scratch directory, with a
// keyboard that types the keys a test gives it.
class ConversionTest : public testing::Test, protected HeadlessScreen {
 protected:
  // The Conversion lives only inside this call, so its text files are destroyed before a test
  // reads the outputs. When runMain throws ProgramExit, stocksFound keeps the value it had before.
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
  // The file table is built on dos and has to stay declared after it: members are made in this
  // order and destroyed in the reverse one.
  DosFileSystem dos;
  FileTable files{dos};
  bool stocksFound = false;
};

TEST_F(ConversionTest, WorkedExampleWritesEveryOutput) {
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE2=QUOTES.CSV\r\n"
                  "OUTPUT FILE3=METASTK.TXT\r\nHISTORY=YES\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA + xyzB);
  run();
  EXPECT_TRUE(stocksFound);
  // In output 1 a quote of a time gets no date at all, while a dated quote gets one; the other
  // outputs date both.
  EXPECT_EQ(directory.read("PRICES.PRN"), "\"XYZ\",50.125\r\n\"XYZ\",50.125,03/14/94\r\n");
  const std::string spreadsheet =
      "\"XYZ\",50.125,03/15/94,51.25,49.875,123400\r\n"
      "\"XYZ\",50.125,03/14/94,51.25,49.875,123400\r\n";
  EXPECT_EQ(directory.read("QUOTES.CSV"), spreadsheet);
  // The history takes the very lines of output 2, because processLine hands both files the same
  // writer.
  EXPECT_EQ(directory.read("CHISTORY.TXT"), spreadsheet);
  EXPECT_EQ(directory.read("METASTK.TXT"),
            "XYZ,D,03/15/94,51.25,49.875,50.125,123400\r\n"
            "XYZ,D,03/14/94,51.25,49.875,50.125,123400\r\n");
  // The message line still shows the last quote converted, without its line end (the two
  // characters taken off), and no hint, since nothing stopped the run.
  EXPECT_EQ(shown(MessageLine), std::string(xyzB.substr(0, xyzB.size() - 2)));
  EXPECT_EQ(shown(HintLine), "");
}

TEST_F(ConversionTest, NewYearsDayTakesTodaysYear) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE3=METASTK.TXT\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA);
  run({2000, 1, 1, 0, 5, 0});
  // The quote carries only a time, so both its day and its year come from the clock: 1 January
  // 2000 is written 01/01/00, with the zero of the year kept.
  EXPECT_EQ(directory.read("METASTK.TXT"), "XYZ,D,01/01/00,51.25,49.875,50.125,123400\r\n");
}

// The lines are views into the caller's text, so that text must outlive them; the test below keeps
// each file's contents in a named string for this reason. Whatever follows the last line end is
// dropped.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n")) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// A clock whose date moves to the next day once it has been read a given number of times.
class MidnightClock final : public Clock {
 public:
  explicit MidnightClock(int readsBefore) : readsBefore_(readsBefore) {}
  // The first readsBefore readings give 4 January and the next one already gives 5 January. With a
  // limit of 1000, the short counting run below stays on the old day.
  LocalTime now() const override {
    ++reads;
    return reads > readsBefore_ ? LocalTime{2027, 1, 5, 0, 0, 1} : LocalTime{2027, 1, 4, 23, 59};
  }
  std::uint32_t ticks() const override { return 0; }
  void pause() const override {}
  // Mutable because now() is const in Clock and still has to count its calls.
  mutable int reads = 0;

 private:
  int readsBefore_;
};

// Today's date in the forms is made once a day: a run that passes midnight dates the later
// quotes of a time on the new day, in every form.
TEST_F(ConversionTest, TheFormsOfTodaysDateFollowTheClockPastMidnight) {
  // The ISO date form and output 4 are both on, so the spreadsheet and the price lines each take
  // their date from the one cached by shownDateOf. A cache kept past midnight would show in both
  // files.
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE2=QUOTES.CSV\r\nOUTPUT FILE4=P.LDG\r\n"
                  "DATE FORMAT=YYYY-MM-DD\r\n");
  // Returns how often the run read the clock. Both outputs are emptied at the start of a run, so
  // after two calls only the lines of the second are left.
  const auto runOf = [&](int quotes, int readsBefore) {
    std::string report = "header\r\n";
    for (int n = 0; n < quotes; ++n) {
      report += xyzA;
    }
    directory.write("QUOTES.TXT", report);
    MidnightClock midnight(readsBefore);
    Conversion conversion(screen, files, midnight, nullptr);
    conversion.runMain();
    return midnight.reads;
  };
  // Midnight comes after as many readings as a run of one quote takes: after the first of
  // five quotes, and before the last.
  runOf(5, runOf(1, 1000));
  const std::string before = "2027-01-04";
  const std::string after = "2027-01-05";
  std::vector<std::string> spreadsheetDates;
  const std::string spreadsheet = directory.read("QUOTES.CSV");
  const std::string prices = directory.read("P.LDG");
  for (const std::string_view line : splitLines(spreadsheet)) {
    // Ticker and price are the same on every line, so the date always starts after the same 13
    // characters, and an ISO date is 10 characters long.
    spreadsheetDates.emplace_back(line.substr(std::string_view("\"XYZ\",50.125,").size(), 10));
  }
  std::vector<std::string> priceDates;
  for (const std::string_view line : splitLines(prices)) {
    // Two characters stand before the date in a price line.
    priceDates.emplace_back(line.substr(2, 10));
  }
  // An assertion that ends the test, since front() and back() below need a line to be there.
  ASSERT_EQ(spreadsheetDates.size(), 5U);
  EXPECT_EQ(priceDates, spreadsheetDates);
  EXPECT_EQ(spreadsheetDates.front(), before);
  EXPECT_EQ(spreadsheetDates.back(), after);
  // ISO dates sort as text in the order of their days, so this shows that no quote falls back to
  // the old day once a later one has been dated on the new.
  EXPECT_TRUE(std::is_sorted(spreadsheetDates.begin(), spreadsheetDates.end()));
}

TEST_F(ConversionTest, MissingOutputDirectoryStopsWithItsHint) {
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n"
                  "OUTPUT FILE2=c:\\nodir\\prices.prn\r\nOUTPUT FILE3=METASTK.TXT\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA + xyzA);
  // The stop waits for one key, and this is the key that lets the run end.
  keys = ScriptedKeys({escAtTheStop});
  run();
  EXPECT_EQ(shown(MessageLine), "ERROR 3 PATH NOT FOUND C:\\NODIR\\PRICES.PRN");
  EXPECT_EQ(shown(HintLine),
            "Check for valid directory name in the line OUTPUT FILE2= in TKRX.INI file");
  EXPECT_EQ(shown(InputFileField), "QUOTES.TXT");
  EXPECT_EQ(shown(Output3Field), "METASTK.TXT");
  // openFiles takes the outputs in order: output 1 is made, output 2 stops the run, and output 3
  // is never reached. The stop comes before the first append, so output 1 holds no line either.
  EXPECT_EQ(directory.read("PRICES.PRN"), "");
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "METASTK.TXT"));
}

TEST_F(ConversionTest, NoQuoteLineAfterTheFirst) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n");
  // The only line is a well-formed quote, yet it stands first and is dropped as the title. The old
  // contents of the output are gone all the same, because the outputs are emptied before any line
  // is read.
  directory.write("QUOTES.TXT", xyzA);
  directory.write("PRICES.PRN", "old\r\n");
  keys = ScriptedKeys({escAtTheStop});
  run();
  EXPECT_FALSE(stocksFound);
  EXPECT_EQ(shown(MessageLine), "No stocks found - Press F1 for help - Any other key to exit");
  EXPECT_EQ(directory.read("PRICES.PRN"), "");
}

// The decimal comma alone is a form of its own: the spreadsheet lines take it.
TEST_F(ConversionTest, TheDecimalCommaAloneGivesTheSpreadsheetItsForm) {
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE2=QUOTES.CSV\r\nDECIMAL MARK=,\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA);
  run();
  // With a decimal comma the fields are parted by semicolons, as 50,125 would otherwise read as
  // two fields. The date keeps its usual MM/DD/YY form.
  EXPECT_EQ(directory.read("QUOTES.CSV"), "\"XYZ\";50,125;03/15/94;51,25;49,875;123400\r\n");
}

// An output that emptying cannot make (no directory, a name no file can have) stops the run only
// when the first quote asks for it, so a report without quotes still finds no stocks.
TEST_F(ConversionTest, AnOutputEmptyingCannotMakeStopsOnlyAtTheFirstQuote) {
  for (const char* name : {"c:\\nodir\\prices.prn", "p+q.prn"}) {
    SCOPED_TRACE(name);
    directory.write("TKRX.INI",
                    std::string("INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=") + name + "\r\n");
    // With no line after the title, processLine never runs and so neither does openFiles, the step
    // that would stop on such a name. prepareOutputs lets the same failure pass.
    directory.write("QUOTES.TXT", "header\r\n");
    keys = ScriptedKeys({escAtTheStop});
    run();
    EXPECT_EQ(shown(MessageLine), "No stocks found - Press F1 for help - Any other key to exit");
  }
}

// Ctrl-Break during a conversion with every output on: the stop prompt comes
// at the next decision the flow takes.
class BreakDuringConversionTest : public ConversionTest {
 protected:
  // In the order in which openFiles takes them: the history comes between outputs 2 and 3.
  static constexpr std::array<const char*, 4> outputNames{"PRICES.PRN", "QUOTES.CSV",
                                                          "CHISTORY.TXT", "METASTK.TXT"};

  void SetUp() override {
    directory.write(
        "TKRX.INI",
        "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE2=QUOTES.CSV\r\n"
        "OUTPUT FILE3=METASTK.TXT\r\nHISTORY=YES\r\n");
    directory.write("QUOTES.TXT", "header\r\n" + xyzA + xyzB + xyzA + xyzB);
  }

  // The status when the run ends at the prompt, nothing when it runs to its end.
  std::optional<int> runUntilQuit() {
    // The exit unwinds through run(), so the Conversion is already destroyed when a test looks at
    // the files it left.
    try {
      run();
    } catch (const ProgramExit& exit) {
      return exit.status();
    }
    return std::nullopt;
  }

  // The lines of an output file, which may not exist.
  static std::vector<std::string> linesOf(const std::string& contents) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < contents.size();) {
      const std::size_t end = contents.find("\r\n", at);
      // Each line keeps its line end, and a last piece without one is kept as it is: "ab\r\nc"
      // gives "ab\r\n" and "c". A line cut short therefore differs from the whole one when the two
      // are compared.
      lines.push_back(contents.substr(at, end == std::string::npos ? end : end - at + 2));
      at = end == std::string::npos ? contents.size() : end + 2;
    }
    return lines;
  }
};

TEST_F(BreakDuringConversionTest, EnterAtThePromptLetsTheRunGoOn) {
  // A run without a break gives the contents to compare with. The files are then removed, so that
  // what is read later can only come from the second run.
  run();
  std::vector<std::string> complete;
  for (const char* name : outputNames) {
    complete.push_back(directory.read(name));
    std::filesystem::remove(directory.path() / name);
  }

  keys = ScriptedKeys({{0x1C0D, 0}});
  // Pressed before the run starts, so the break is already waiting at the first poll.
  breaks.press();
  EXPECT_EQ(runUntilQuit(), std::nullopt);
  EXPECT_FALSE(breaks.pending());
  for (std::size_t n = 0; n < outputNames.size(); ++n) {
    EXPECT_EQ(directory.read(outputNames[n]), complete[n]) << outputNames[n];
  }
  EXPECT_EQ(shown(InputFileField), "QUOTES.TXT");
  EXPECT_EQ(shown(MessageLine), std::string(xyzB.substr(0, xyzB.size() - 2)));
}

// Quitting at the prompt after a quote output 4 left out still says so, below the window.
TEST_F(BreakDuringConversionTest, AQuitAtThePromptStillSaysTheQuotesLeftOut) {
  // 31 February has the shape of a date but is no day of the calendar, so output 4 leaves the
  // quote out and counts it.
  const std::string noDate = " XYZ     123400    51.250    49.875    50.125    +0.250   2/31\r\n";
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE4=PRICES.LDG\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + noDate + xyzA + xyzA);
  run();
  // An unbroken run tells how many polls there are, so the loop below can break at each of them.
  const int polls = breaks.polls();
  const std::vector<std::string> leftOut{
      "1 quote left out of PRICES.LDG: its update column holds no date"};
  // The break at every poll in turn, Esc at its prompt: a quit after the quote without a date
  // still says so.
  bool saidAtAQuit = false;
  for (int poll = 1; poll <= polls; ++poll) {
    breaks = FakeBreaks();
    breaks.pressAtPoll(poll);
    keys = ScriptedKeys({escAtTheStop});
    FakeClock calendar({1994, 3, 15, 16, 30, 0});
    // Built outside the try block so that its notes can still be read after the exit: runMain adds
    // the note and then throws the exit on.
    Conversion conversion(screen, files, calendar, nullptr);
    try {
      conversion.runMain();
    } catch (const ProgramExit&) {
      // A quit before the first quote has no note to give, so one matching quit is enough. The
      // comparison is with the whole list, so the note must also stand alone.
      saidAtAQuit = saidAtAQuit || conversion.notes() == leftOut;
    }
  }
  EXPECT_TRUE(saidAtAQuit);
}

TEST_F(BreakDuringConversionTest, EscAtThePromptKeepsWholeQuotesInEveryOutput) {
  run();
  const int polls = breaks.polls();
  std::vector<std::vector<std::string>> complete;
  for (const char* name : outputNames) {
    complete.push_back(linesOf(directory.read(name)));
  }

  // The break at every poll of the run in turn, Esc at its prompt.
  std::set<std::size_t> quotesKept;
  for (int poll = 1; poll <= polls; ++poll) {
    SCOPED_TRACE(poll);
    for (const char* name : outputNames) {
      // A quit at an early poll comes before the outputs are emptied, and the lines of the
      // previous turn would then be counted as this one's.
      std::filesystem::remove(directory.path() / name);
    }
    // A new FakeBreaks for each turn, so that no break or poll of the turn before carries over.
    breaks = FakeBreaks();
    breaks.pressAtPoll(poll);
    keys = ScriptedKeys({escAtTheStop});
    // Fails too when the run goes to its end, which gives no status: the break at each poll must
    // really lead to the prompt and to an exit with status 0.
    ASSERT_EQ(runUntilQuit(), 0);
    const std::size_t kept = linesOf(directory.read(outputNames[0])).size();
    quotesKept.insert(kept);
    for (std::size_t n = 0; n < outputNames.size(); ++n) {
      const std::vector<std::string> lines = linesOf(directory.read(outputNames[n]));
      // processLine polls before its appends and not between them, so a quote is in all four files
      // or in none. A poll added between two appends would make these counts differ.
      ASSERT_EQ(lines.size(), kept) << outputNames[n];
      EXPECT_TRUE(std::equal(lines.begin(), lines.end(), complete[n].begin())) << outputNames[n];
    }
  }
  // None is kept when the break comes before the first append. All four are kept when it comes at
  // the poll in reportNoStocks, after the last line.
  EXPECT_EQ(quotesKept, (std::set<std::size_t>{0, 1, 2, 3, 4})) << "a break after every quote";
}

// Without a terminal: what the run writes to its message sink, and how it ended.
class HeadlessConversionTest : public ConversionTest {
 protected:
  class RecordingSink final : public MessageSink {
   public:
    // Copies the line, because the view may point at text that ends with the caller's statement.
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
  };

  // Without an input the run reads the file that INPUT FILE= names. The sink is not cleared here,
  // so a test that runs more than once has to clear it between runs.
  RunEnd runHeadless(std::optional<std::string> input = std::nullopt) {
    FakeClock calendar({1994, 3, 15, 16, 30, 0});
    // A run without a terminal waits at most once, at its stop.
    keys = ScriptedKeys({escAtTheStop});
    Conversion conversion(screen, files, calendar, &sink);
    if (input) {
      conversion.setInputName(*input);
    }
    conversion.runMain();
    // Taken out before the Conversion is destroyed at the end of this function.
    quotes = conversion.quotesConverted();
    outputs = conversion.outputFileNames();
    return conversion.ending();
  }

  RecordingSink sink;
  // No run can leave this value, since the count starts at 0.
  int quotes = -1;
  std::vector<std::string> outputs;
};

TEST_F(HeadlessConversionTest, ConvertedQuotesAreCountedWithTheFilesTheyWentTo) {
  // Output 2 has no name and is off, yet the history is kept: it does not depend on the output
  // whose lines it takes.
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE3=sub/m.txt\r\n"
                  "HISTORY=YES\r\n");
  std::filesystem::create_directory(directory.path() / "sub");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA + "junk\r\n" + xyzB);
  EXPECT_EQ(runHeadless(), RunEnd::converted);
  EXPECT_EQ(quotes, 2);
  // The names are given in upper case, the outputs first and the history last. The directory made
  // as "sub" is still found, and the new file in it gets the upper-case name.
  EXPECT_EQ(outputs, (std::vector<std::string>{"PRICES.PRN", "SUB/M.TXT", "CHISTORY.TXT"}));
  EXPECT_EQ(directory.read("sub/M.TXT"),
            "XYZ,D,03/15/94,51.25,49.875,50.125,123400\r\n"
            "XYZ,D,03/14/94,51.25,49.875,50.125,123400\r\n");
  // Quote lines go to the message line of the screen only; the sink gets what is said at a wait,
  // and notes.
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(HeadlessConversionTest, NoStocksIsSaidWithoutTheKeyInstructions) {
  // No output is named, and that alone does not stop a run.
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\n");
  directory.write("QUOTES.TXT", "header\r\n");
  EXPECT_EQ(runHeadless(), RunEnd::noQuotes);
  EXPECT_EQ(sink.lines, std::vector<std::string>{"No stocks found"});
  EXPECT_EQ(shown(MessageLine), "No stocks found - Press F1 for help - Any other key to exit");
}

TEST_F(HeadlessConversionTest, AStopSaysItsMessageWholeAndItsHint) {
  const std::string name = "NODIR\\" + std::string(50, 'A') + ".CSV";
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE2=" + name + "\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA);
  // A quote had been found by then, but ending() looks at the stop first. The count stays 0,
  // because it goes up only after processLine has succeeded.
  EXPECT_EQ(runHeadless(), RunEnd::stopped);
  EXPECT_EQ(quotes, 0);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            "ERROR 3 PATH NOT FOUND " + name,
                            "Check for valid directory name in the line OUTPUT FILE2= in TKRX.INI "
                            "file"}));
  // The message is 83 characters long, 23 before the name and 60 in it. The screen field shows the
  // first 76, so the last seven are to be had only from the sink.
  EXPECT_EQ(shown(MessageLine), ("ERROR 3 PATH NOT FOUND " + name).substr(0, 76));
}

TEST_F(HeadlessConversionTest, AnInvalidQuoteFileNameStopsBeforeTheOutputsAreEmptied) {
  // The second name differs from the existing QUOTES.TXT only by its leading space. The stop shows
  // that this space counts as part of the name, while trailing ones are trimmed.
  for (const std::string input : {"QUO?TES.TXT", " QUOTES.TXT"}) {
    SCOPED_TRACE(input);
    sink.lines.clear();
    directory.write("TKRX.INI", "INPUT FILE=" + input + "\r\nOUTPUT FILE1=PRICES.PRN\r\n");
    directory.write("QUOTES.TXT", "header\r\n" + xyzA);
    directory.write("PRICES.PRN", "kept\r\n");
    EXPECT_EQ(runHeadless(), RunEnd::stopped);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{
                              "ERROR 13 INVALID DATA " + input,
                              "Check for valid CompuServe saved stock file or settings in "
                              "TKRX.INI file"}));
    // openQuoteFile stops the run before prepareOutputs, so a bad input name does not cost the
    // user the results of the last run.
    EXPECT_EQ(directory.read("PRICES.PRN"), "kept\r\n");
  }
}

TEST_F(HeadlessConversionTest, NoQuoteFileNamedSaysWhatIsMissingAndWhere) {
  const std::string here = std::filesystem::current_path().string();
  const std::string hint =
      "Check for valid CompuServe saved stock file or settings in TKRX.INI file";
  const std::string missing =
      "no TKRX.INI in " + here + ": its line INPUT FILE= names the quote file";
  const std::string unnamed =
      "no quote file named in " + here + "/TKRX.INI: a line INPUT FILE=NAME names it";
  // No settings file at all gets one note; a file that is there but names no quote file gets the
  // other, whether it is empty, lacks the line or leaves it blank.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, missing},
      {"", unnamed},
      {"OUTPUT FILE1=PRICES.PRN\r\n", unnamed},
      {"INPUT FILE=\r\n", unnamed},
  };
  for (const auto& [settings, note] : cases) {
    SCOPED_TRACE(settings.value_or("none"));
    sink.lines.clear();
    // The file of the case before must go, or the case without settings would find it.
    std::filesystem::remove(directory.path() / "TKRX.INI");
    if (settings) {
      directory.write("TKRX.INI", *settings);
    }
    EXPECT_EQ(runHeadless(), RunEnd::stopped);
    ASSERT_EQ(sink.lines.size(), 3u);
    // Only the first 22 characters are compared, the error itself, since there is no file name to
    // follow it.
    EXPECT_EQ(sink.lines[0].substr(0, 22), "ERROR 2 FILE NOT FOUND");
    EXPECT_EQ(sink.lines[1], hint);
    EXPECT_EQ(sink.lines[2], note);
  }
}

TEST_F(HeadlessConversionTest, AMissingNamedQuoteFileSaysNoMoreThanItsName) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\n");
  EXPECT_EQ(runHeadless(), RunEnd::stopped);
  // Two lines and no third: the note about the settings is given only when the name is blank.
  EXPECT_EQ(sink.lines,
            (std::vector<std::string>{"ERROR 2 FILE NOT FOUND QUOTES.TXT",
                                      "Check for valid CompuServe saved stock file or settings in "
                                      "TKRX.INI file"}));
}

TEST_F(HeadlessConversionTest, AGivenQuoteFileIsReadInsteadOfTheSettingsOne) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyzA);
  std::filesystem::create_directory(directory.path() / "Sub");
  directory.write("Sub/Mine.txt", "header\r\n" + xyzB + xyzB);
  // The given name is trimmed at its end and put in upper case, and still finds Sub/Mine.txt. The
  // two dated lines in the output can only come from that file, as QUOTES.TXT holds a single quote
  // of a time.
  EXPECT_EQ(runHeadless("sub/mine.txt  "), RunEnd::converted);
  EXPECT_EQ(quotes, 2);
  EXPECT_EQ(shown(InputFileField), "SUB/MINE.TXT");
  EXPECT_EQ(directory.read("PRICES.PRN"), "\"XYZ\",50.125,03/14/94\r\n\"XYZ\",50.125,03/14/94\r\n");
}

TEST_F(HeadlessConversionTest, AGivenQuoteFileHasTheSettingsNameRulesAndErrors) {
  directory.write("TKRX.INI", "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n");
  directory.write("PRICES.PRN", "kept\r\n");
  // A missing path or an invalid name stops at once here, whereas for an output the same errors
  // wait until the first quote. Each case ends before the outputs are emptied.
  const std::pair<std::string, std::string> cases[] = {
      {"nothere.txt", "ERROR 2 FILE NOT FOUND NOTHERE.TXT"},
      {"nodir/q.txt", "ERROR 3 PATH NOT FOUND NODIR/Q.TXT"},
      {"quo?tes.txt", "ERROR 13 INVALID DATA QUO?TES.TXT"},
  };
  for (const auto& [input, message] : cases) {
    SCOPED_TRACE(input);
    sink.lines.clear();
    EXPECT_EQ(runHeadless(input), RunEnd::stopped);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{
                              message,
                              "Check for valid CompuServe saved stock file or settings in "
                              "TKRX.INI file"}));
    EXPECT_EQ(directory.read("PRICES.PRN"), "kept\r\n");
  }
}

TEST_F(HeadlessConversionTest, AGivenQuoteFileStillNeedsTheSettingsForTheOutputs) {
  directory.write("QUOTES.TXT", "header\r\n" + xyzA);
  // The quote file exists, but readSettingsFile stops first, as the outputs can only be named in
  // TKRX.INI. The note therefore speaks of the output lines and not of INPUT FILE=.
  EXPECT_EQ(runHeadless("QUOTES.TXT"), RunEnd::stopped);
  EXPECT_EQ(sink.lines,
            (std::vector<std::string>{
                "ERROR 2 FILE NOT FOUND TKRX.INI",
                "Check for valid CompuServe saved stock file or settings in TKRX.INI file",
                "no TKRX.INI in " + std::filesystem::current_path().string() +
                    ": its lines OUTPUT FILE1= to OUTPUT FILE3= name the outputs"}));
}

}  // namespace
}  // namespace tkrx
