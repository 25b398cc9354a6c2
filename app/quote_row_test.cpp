/*
 * Checks how a quote line becomes a row: ticker, numbers and date, in both layouts. Named examples
 * and parameterised cases go through takeQuoteRow, which hands on to the word-at-a-time reading,
 * and compare the result with texts written out by hand. The last tests run that reading and the
 * plain one over random, exhaustive and single-byte variations of a line and ask for equal rows. A
 * fixed clock gives each row its day, since the year of a dated quote depends on it; a movable
 * clock checks that the stored day is renewed.
 */
#include "app/quote_row.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/clock_fake.h"
#include "values/byte_table_test_support.h"
#include "values/conversions.h"
#include "values/number_text.h"

namespace tkrx {
namespace {

// The two samples differ in where the columns stand: the first price point is in column 23 here
// and in column 22 in the next line. Adding or dropping a blank shifts every later field out of
// its layout.
const std::string xyzA = " XYZ      123400    51.250    49.875    50.125    +0.250      16:10";
const std::string xyzB = " XYZ     123400    51.250    49.875    50.125    +0.250   3/14";

// The samples end at column 67 or 62; the record is filled up to 76 so that the later columns can
// be read.
FixedText record(const std::string& text) {
  return FixedText(76, text);
}

// Returned by value on purpose: today() gives a reference into a QuoteDays that is gone when this
// function ends.
QuoteDay dayOn(LocalTime day) {
  const FakeClock clock(day);
  return QuoteDays(clock).today();
}

// The line is not first asked whether it is a quote line, so tests can pass lines that isQuoteLine
// would refuse.
QuoteRow rowOn(const std::string& line, const QuoteLayout& layout, LocalTime day,
               TickerSpaces spaces = TickerSpaces::kept) {
  return takeQuoteRow(record(line), layout, spaces, dayOn(day));
}

constexpr LocalTime march15of1994{1994, 3, 15, 12, 0, 0};

TEST(QuoteRowTest, WorkedExampleInLayoutA) {
  ASSERT_TRUE(isQuoteLine(record(xyzA), layoutA));
  // Layout B wants a point in column 22, where this line has the 1 of 51.250.
  ASSERT_FALSE(isQuoteLine(record(xyzA), layoutB));
  const QuoteRow row = rowOn(xyzA, layoutA, march15of1994);
  EXPECT_EQ(row.tickerText.view(), "XYZ");
  EXPECT_EQ(row.volumeText.view(), "123400");
  // Trailing zeros of the fraction are dropped, so 51.250 becomes 51.25, while 49.875 needs all
  // three decimals.
  EXPECT_EQ(row.highText.view(), "51.25");
  EXPECT_EQ(row.lowText.view(), "49.875");
  EXPECT_EQ(row.lastText.view(), "50.125");
  EXPECT_FALSE(row.isDated);
  const QuoteDay today = dayOn(march15of1994);
  EXPECT_EQ(today.month.view(), "03");
  EXPECT_EQ(today.day.view(), "15");
  EXPECT_EQ(today.year.view(), "94");
  // Column 65 holds the colon of 16:10, not a slash, so the quote takes today's date.
  EXPECT_EQ(row.quoteDate.view(), "03/15/94");
}

TEST(QuoteRowTest, WorkedExampleInLayoutB) {
  ASSERT_TRUE(isQuoteLine(record(xyzB), layoutB));
  ASSERT_FALSE(isQuoteLine(record(xyzB), layoutA));
  const QuoteRow row = rowOn(xyzB, layoutB, march15of1994);
  EXPECT_EQ(row.tickerText.view(), "XYZ");
  EXPECT_EQ(row.volumeText.view(), "123400");
  EXPECT_EQ(row.lastText.view(), "50.125");
  EXPECT_TRUE(row.isDated);
  // Column 58 is blank and is read as 0, which makes 03/14. That is not past 15 March, so the year
  // stays 94.
  EXPECT_EQ(row.quoteDate.view(), "03/14/94");
}

TEST(QuoteRowTest, ColumnTwoBlankIsNeverAQuote) {
  std::string line = xyzA;
  // Strings count from 0 and columns from 1: index 1 is column 2, where the ticker must begin.
  line[1] = ' ';
  EXPECT_FALSE(isQuoteLine(record(line), layoutA));
}

struct DateCase {
  LocalTime today;
  // Must be five characters, with a blank before a one-digit month, so that the third one lands in
  // the date marker column.
  std::string update;
  std::string expected;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of DateCase.
// Without it a failing case would not show its day and update text in readable form.
void PrintTo(const DateCase& c, std::ostream* out) {
  *out << c.today.year << '-' << c.today.month << '-' << c.today.day << " \"" << c.update << '"';
}

class QuoteDateTest : public testing::TestWithParam<DateCase> {};

// On 4 January 2027, 1/04 is today and keeps 27, while 1/05 is still to come and gets 26. 29
// February goes by its own rule: on 28 February 2028 it gets 24, the last leap year, and not 27.
TEST_P(QuoteDateTest, TodaysDateOrAnUpdateDateNotAfterToday) {
  std::string line = xyzA;
  // Index 62 is column 63, the update column of layout A. Replacing five characters by five keeps
  // the line's length.
  line.replace(62, 5, GetParam().update);
  EXPECT_EQ(rowOn(line, layoutA, GetParam().today).quoteDate.view(), GetParam().expected);
}

// For each day: a time, an update date before today, today's date and a date after today
// (none after the last of December).
INSTANTIATE_TEST_SUITE_P(OverTheYear, QuoteDateTest,
                         testing::Values(DateCase{{2026, 12, 31, 23, 59}, "16:01", "12/31/26"},
                                         DateCase{{2026, 12, 31, 23, 59}, "12/22", "12/22/26"},
                                         DateCase{{2026, 12, 31, 23, 59}, "12/31", "12/31/26"},
                                         DateCase{{2027, 1, 1, 10, 0}, "16:01", "01/01/27"},
                                         DateCase{{2027, 1, 1, 10, 0}, "12/31", "12/31/26"},
                                         DateCase{{2027, 1, 1, 10, 0}, " 1/01", "01/01/27"},
                                         DateCase{{2027, 1, 1, 10, 0}, " 1/02", "01/02/26"},
                                         DateCase{{2027, 1, 2, 10, 0}, "16:01", "01/02/27"},
                                         DateCase{{2027, 1, 2, 10, 0}, " 1/01", "01/01/27"},
                                         DateCase{{2027, 1, 2, 10, 0}, " 1/02", "01/02/27"},
                                         DateCase{{2027, 1, 2, 10, 0}, " 1/03", "01/03/26"},
                                         DateCase{{2027, 1, 4, 10, 0}, "16:01", "01/04/27"},
                                         DateCase{{2027, 1, 4, 10, 0}, "12/22", "12/22/26"},
                                         DateCase{{2027, 1, 4, 10, 0}, " 1/03", "01/03/27"},
                                         DateCase{{2027, 1, 4, 10, 0}, " 1/04", "01/04/27"},
                                         DateCase{{2027, 1, 4, 10, 0}, " 1/05", "01/05/26"},
                                         DateCase{{2028, 2, 28, 12, 0}, "16:01", "02/28/28"},
                                         DateCase{{2028, 2, 28, 12, 0}, " 2/27", "02/27/28"},
                                         DateCase{{2028, 2, 28, 12, 0}, " 2/28", "02/28/28"},
                                         DateCase{{2028, 2, 28, 12, 0}, " 3/01", "03/01/27"},
                                         DateCase{{2028, 3, 1, 12, 0}, "16:01", "03/01/28"},
                                         DateCase{{2028, 3, 1, 12, 0}, " 2/29", "02/29/28"},
                                         DateCase{{2028, 3, 1, 12, 0}, " 3/01", "03/01/28"},
                                         DateCase{{2028, 3, 1, 12, 0}, " 3/02", "03/02/27"},
                                         DateCase{{2027, 2, 28, 12, 0}, "16:01", "02/28/27"},
                                         DateCase{{2027, 2, 28, 12, 0}, " 2/27", "02/27/27"},
                                         DateCase{{2027, 2, 28, 12, 0}, " 2/28", "02/28/27"},
                                         DateCase{{2027, 2, 28, 12, 0}, " 3/01", "03/01/26"},
                                         DateCase{{2027, 3, 1, 12, 0}, "16:01", "03/01/27"},
                                         DateCase{{2027, 3, 1, 12, 0}, " 2/28", "02/28/27"},
                                         DateCase{{2027, 3, 1, 12, 0}, " 3/01", "03/01/27"},
                                         DateCase{{2027, 3, 1, 12, 0}, " 3/02", "03/02/26"},
                                         DateCase{{2000, 1, 1, 0, 5}, "16:01", "01/01/00"},
                                         DateCase{{2000, 1, 1, 0, 5}, "12/31", "12/31/99"},
                                         DateCase{{2000, 1, 1, 0, 5}, " 1/01", "01/01/00"},
                                         DateCase{{2000, 1, 1, 0, 5}, " 1/02", "01/02/99"},
                                         DateCase{{2099, 12, 31, 23, 59}, "16:01", "12/31/99"},
                                         DateCase{{2099, 12, 31, 23, 59}, "12/30", "12/30/99"},
                                         DateCase{{2099, 12, 31, 23, 59}, "12/31", "12/31/99"},
                                         // 29 February is that of the last leap year.
                                         DateCase{{2029, 3, 1, 12, 0}, " 2/29", "02/29/28"},
                                         DateCase{{2028, 2, 29, 12, 0}, " 2/29", "02/29/28"},
                                         DateCase{{2028, 2, 28, 12, 0}, " 2/29", "02/29/24"},
                                         DateCase{{2027, 1, 1, 10, 0}, " 2/29", "02/29/24"},
                                         // A day of no year keeps the year of the rule above.
                                         DateCase{{2029, 3, 1, 12, 0}, " 2/31", "02/31/29"},
                                         DateCase{{2029, 3, 1, 12, 0}, " 4/31", "04/31/28"}));

// Away from New Year the year is today's, as it always was, and an update column that is no
// date keeps it.
INSTANTIATE_TEST_SUITE_P(AsBefore, QuoteDateTest,
                         testing::Values(DateCase{{1995, 1, 1}, "12/30", "12/30/94"},
                                         DateCase{{2000, 1, 2}, "16:10", "01/02/00"},
                                         DateCase{{2009, 7, 4}, "16:10", "07/04/09"},
                                         DateCase{{2010, 11, 5}, " 3/14", "03/14/10"},
                                         DateCase{{1994, 3, 15}, " 3/14", "03/14/94"},
                                         DateCase{{2027, 1, 4}, "1a/b2", "1a/b2/27"}));

// A clock whose time a test moves.
class MovingClock final : public Clock {
 public:
  LocalTime now() const override { return time; }
  // QuoteDays asks for now() alone; the other two are here because the class has to be complete to
  // be created.
  std::uint32_t ticks() const override { return 0; }
  void pause() const override {}
  LocalTime time;
};

// One QuoteDays is kept throughout, so the day it stored at one step is still there at the next
// and has to be replaced. The first move changes year, month and day, the second only the day,
// which must be enough by itself.
TEST(QuoteDaysTest, TheDayFollowsTheClocksDate) {
  MovingClock clock;
  clock.time = {1994, 12, 31, 23, 59, 59};
  // Holds a reference to the clock, so the times set below are seen, and the clock must outlive
  // it.
  QuoteDays days(clock);
  EXPECT_EQ(days.today().dateText.view(), "12/31/94");
  clock.time = {1995, 1, 1, 0, 0, 0};
  EXPECT_EQ(days.today().dateText.view(), "01/01/95");
  clock.time = {1995, 1, 2, 0, 0, 0};
  EXPECT_EQ(days.today().dateText.view(), "01/02/95");
  EXPECT_EQ(days.today().year.view(), "95");
  EXPECT_EQ(days.today().lastYear.view(), "94");
}

struct TickerCase {
  // Seven characters, blanks included; a shorter text would pull the number columns to the left.
  std::string columns2to8;
  TickerSpaces spaces;
  std::string expected;
};

// The mode is printed too, because the same ticker text is tried with both.
void PrintTo(const TickerCase& c, std::ostream* out) {
  *out << '"' << c.columns2to8
       << (c.spaces == TickerSpaces::removed ? "\" removing" : "\" keeping");
}

class TickerTest : public testing::TestWithParam<TickerCase> {};

// Runs in layout A, where the volume starts in column 9 and so cannot reach into the ticker's
// columns.
TEST_P(TickerTest, InnerBlankRules) {
  std::string line = xyzA;
  line.replace(1, 7, GetParam().columns2to8);
  const QuoteRow row = rowOn(line, layoutA, march15of1994, GetParam().spaces);
  EXPECT_EQ(row.tickerText.view(), GetParam().expected);
}

// Only a blank in column 4, 5 or 6 is taken out: A B has it in column 3 and ABCDE F in column 7,
// so both stay. AB C D has blanks in columns 4 and 6; the later rule wins, joining AB C and D into
// AB CD.
INSTANTIATE_TEST_SUITE_P(Rules, TickerTest,
                         testing::Values(TickerCase{"BRK A  ", TickerSpaces::removed, "BRKA"},
                                         TickerCase{"BRK A  ", TickerSpaces::kept, "BRK A"},
                                         TickerCase{"A B    ", TickerSpaces::removed, "A B"},
                                         TickerCase{"AB CD  ", TickerSpaces::removed, "ABCD"},
                                         TickerCase{"ABCD EF", TickerSpaces::removed, "ABCDEF"},
                                         TickerCase{"ABC DEF", TickerSpaces::removed, "ABCDEF"},
                                         TickerCase{"AB C D ", TickerSpaces::removed, "AB CD"},
                                         TickerCase{"ABCDE F", TickerSpaces::removed, "ABCDE F"}));

// In layout B the volume starts in column 8, which is also the ticker's last, so the 1 is read
// into both. The blanks in columns 5 and 6 are each followed by another blank, so no removing rule
// applies and all three blanks stay.
TEST(QuoteRowTest, EightDigitVolumeInLayoutBFillsTheTickersLastColumn) {
  const std::string line = " XYZ   12345678    51.250    49.875    50.125    +0.250   3/14";
  const QuoteRow row = rowOn(line, layoutB, march15of1994, TickerSpaces::removed);
  EXPECT_EQ(row.tickerText.view(), "XYZ   1");
  EXPECT_EQ(row.volumeText.view(), "12345678");
}

struct UpdateCase {
  std::string update;
  bool isDated;
  std::string quoteDate;
};

void PrintTo(const UpdateCase& c, std::ostream* out) {
  *out << '"' << c.update << '"';
}

class UpdateColumnTest : public testing::TestWithParam<UpdateCase> {};

// The zero shows only when the column is a date: 3/14 becomes 03/14, while for a time or an empty
// column the text is not used and today's date stands.
TEST_P(UpdateColumnTest, LeadingBlankBecomesZero) {
  std::string line = xyzA;
  line.replace(62, 5, GetParam().update);
  const QuoteRow row = rowOn(line, layoutA, march15of1994);
  EXPECT_EQ(row.isDated, GetParam().isDated);
  EXPECT_EQ(row.quoteDate.view(), GetParam().quoteDate);
}

// Seen from 15 March 1994, 12/31 is still to come and so belongs to 1993.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateColumnTest,
                         testing::Values(UpdateCase{" 9:30", false, "03/15/94"},
                                         UpdateCase{"12/31", true, "12/31/93"},
                                         UpdateCase{"     ", false, "03/15/94"},
                                         UpdateCase{" 3/14", true, "03/14/94"}));

// A comma or letters make the whole field 0 rather than a part of it. The .500 gains a leading
// zero, and 12.000 loses its point along with its zeros. N/A leaves column 43 without a point, so
// isQuoteLine would refuse this line in layout A.
TEST(QuoteRowTest, FieldsThatAreNotNumbersGiveZero) {
  const std::string line = " XYZ     1,234,5    12.000      .500       N/A    +0.250      16:10";
  const QuoteRow row = rowOn(line, layoutA, march15of1994);
  EXPECT_EQ(row.volumeText.view(), "0");
  EXPECT_EQ(row.highText.view(), "12");
  EXPECT_EQ(row.lowText.view(), "0.5");
  EXPECT_EQ(row.lastText.view(), "0");
}

// The row taken a word and a block at a time, against the columns read one by one as the
// rules say, over lines of every sort: blanks inside the ticker, numbers of every form, update
// columns that are dates, times and neither, and the bytes a fast path may take for others.
void expectSameRows(const std::string& line, const QuoteLayout& layout, TickerSpaces spaces,
                    const QuoteDay& today) {
  // The assertions below end only this function when they fail, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop at the first bad line.
  const QuoteRow row = takeQuoteRowWords(record(line), layout, spaces, today);
  const QuoteRow expected = takeQuoteRowPlain(record(line), layout, spaces, today);
  const std::string context = '"' + line + '"';
  ASSERT_EQ(row.tickerText.view(), expected.tickerText.view()) << context;
  ASSERT_EQ(row.volumeText.view(), expected.volumeText.view()) << context;
  ASSERT_EQ(row.highText.view(), expected.highText.view()) << context;
  ASSERT_EQ(row.lowText.view(), expected.lowText.view()) << context;
  ASSERT_EQ(row.lastText.view(), expected.lastText.view()) << context;
  ASSERT_EQ(row.isDated, expected.isDated) << context;
  ASSERT_EQ(row.quoteDate.view(), expected.quoteDate.view()) << context;
}

TEST(QuoteRowTest, WordsAsPlainOverLinesOfEverySort) {
  // The fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 random(76);
  // Sixteen characters, three of them blanks and four zeros, so that runs of blanks and leading or
  // trailing zeros come up often. About one column in ten is drawn from the odd ones instead.
  const std::string usual = "   0000123456789";
  const std::string odd = " .-+eE/:aZ\t0";
  std::uniform_int_distribution<std::size_t> letters(0, 255);
  std::uniform_int_distribution<int> odds(0, 9);
  const QuoteDay today = dayOn({2027, 1, 4, 10, 0, 0});
  for (int i = 0; i < 30000; ++i) {
    // The layout changes with every line and the ticker mode goes by threes, so both modes meet
    // both layouts within six lines.
    const QuoteLayout& layout = i % 2 == 0 ? layoutA : layoutB;
    std::string line(76, ' ');
    for (char& c : line) {
      c = odds(random) == 0 ? odd[letters(random) % odd.size()]
                            : usual[letters(random) % usual.size()];
    }
    // A ticker in column 2 and the three points make this a line that isQuoteLine accepts; random
    // characters would seldom do so. They are set after the filling, which would otherwise
    // overwrite them.
    line[1] = 'X';
    for (const int point : layout.pointColumns) {
      line[static_cast<std::size_t>(point - 1)] = '.';
    }
    // A slash falls in the date marker column in only about one line in 120, so update dates get a
    // test of their own below.
    ASSERT_NO_FATAL_FAILURE(expectSameRows(
        line, layout, i % 3 != 0 ? TickerSpaces::removed : TickerSpaces::kept, today));
  }
}

// Every month and day an update column can show, on the days around New Year and the leap
// day.
TEST(QuoteRowTest, EveryUpdateDateWordsAsPlain) {
  // On 1 March 2029 the last leap day lies in the year before, on 28 February 2028 it goes back to
  // 2024, and on 29 February 2028 it is today.
  for (const LocalTime& day : {LocalTime{2029, 3, 1, 10, 0, 0}, LocalTime{2028, 2, 28, 10, 0, 0},
                               LocalTime{2028, 2, 29, 10, 0, 0}, LocalTime{2027, 1, 1, 10, 0, 0},
                               LocalTime{2026, 12, 31, 10, 0, 0}}) {
    const QuoteDay today = dayOn(day);
    // Months 0 and 13 and days 0 and 32 name no day, yet both readings must still give the same
    // text for them.
    for (int month = 0; month <= 13; ++month) {
      for (int dayOfMonth = 0; dayOfMonth <= 32; ++dayOfMonth) {
        char update[8];
        // The month is padded with a blank and the day with a zero, so month 3 also goes through
        // the reading of a blank first column as 0. The text is five characters for all these
        // values.
        std::snprintf(update, sizeof update, "%2d/%02d", month, dayOfMonth);
        std::string line = xyzA;
        line.replace(62, 5, update);
        ASSERT_NO_FATAL_FAILURE(expectSameRows(line, layoutA, TickerSpaces::kept, today));
      }
    }
  }
}

// Changes one column at a time in an otherwise ordinary line, so a byte wrongly taken for a blank
// shows up in the field it stands in. The byte also lands on the points, the date marker and
// column 2, where the two readings must agree as well.
TEST(QuoteRowTest, EachNearBlankByteAtEveryColumnWordsAsPlain) {
  const QuoteDay today = dayOn({2027, 1, 4, 10, 0, 0});
  for (const QuoteLayout* layout : {&layoutA, &layoutB}) {
    // Each layout gets the sample written for it; with the other one the fields would be cut in
    // the wrong places.
    const std::string& usual = layout == &layoutA ? xyzA : xyzB;
    for (const unsigned char byte : nearBlankBytes) {
      for (std::size_t column = 0; column < 76; ++column) {
        // Filled up to 76 before the byte is set, since the samples are shorter and the index runs
        // to 75.
        std::string line = usual + std::string(76 - usual.size(), ' ');
        line[column] = static_cast<char>(byte);
        for (const TickerSpaces spaces : {TickerSpaces::kept, TickerSpaces::removed}) {
          ASSERT_NO_FATAL_FAILURE(expectSameRows(line, *layout, spaces, today));
        }
      }
    }
  }
}

}  // namespace
}  // namespace tkrx
