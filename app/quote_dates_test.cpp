/*
 * Checks the reading and showing of quote dates against results written out by hand, then the
 * word-at-a-time functions against their plain twins. The tables go through the dispatchers, so
 * they test what the program calls, and they settle the century, leap years and refused texts. The
 * comparisons that follow take their expected value from the plain twin, over every two-digit
 * date, texts one byte away from a date, random texts and a long range of days.
 */
#include "app/quote_dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

// Reads and shows in one step, with "none" for a refused text, so that a table needs one column
// for both outcomes. The result is a string of its own because the view points into a temporary
// ShownDate.
std::string iso(std::string_view text, const CalendarDate& today) {
  const std::optional<CalendarDate> date = readQuoteDate(text, today);
  return date ? std::string(showDate(*date, DateForm::iso).view()) : "none";
}

TEST(QuoteDatesTest, TwoDigitYearIsTheLatestNotAfterToday) {
  struct Case {
    std::string_view text;
    CalendarDate today;
    std::string_view expected;
  };
  // Only years are compared: in 2026, 94 gives 2026 - (2026 - 94) % 100 = 1994 and 27 gives 1927,
  // while 12/24/26 stays in 2026 though it is a day after today. 3/4/30 is not eight bytes long
  // and takes the slow path. 1/2/3/4 fails because its year part would be 3/4, three characters.
  for (const Case& c : {
           Case{"03/15/94", {2026, 12, 23}, "1994-03-15"},
           Case{"12/23/26", {2026, 12, 23}, "2026-12-23"},
           Case{"12/24/26", {2026, 12, 23}, "2026-12-24"},
           Case{"01/01/27", {2026, 12, 23}, "1927-01-01"},
           Case{"12/31/99", {2000, 1, 1}, "1999-12-31"},
           Case{"01/01/00", {2000, 1, 1}, "2000-01-01"},
           Case{"3/4/30", {2030, 3, 4}, "2030-03-04"},
           Case{"02/29/00", {2026, 1, 1}, "2000-02-29"},
           Case{"02/29/01", {2026, 1, 1}, "none"},
           Case{"13/01/26", {2026, 12, 23}, "none"},
           Case{"00/01/26", {2026, 12, 23}, "none"},
           Case{"12/00/26", {2026, 12, 23}, "none"},
           Case{"1/2/3/4", {2026, 12, 23}, "none"},
           Case{"ab/cd/26", {2026, 12, 23}, "none"},
           Case{"123/1/26", {2026, 12, 23}, "none"},
           Case{"", {2026, 12, 23}, "none"},
       }) {
    EXPECT_EQ(iso(c.text, c.today), c.expected) << c.text;
  }
}

TEST(QuoteDatesTest, EachForm) {
  const CalendarDate date{2026, 12, 22};
  EXPECT_EQ(showDate(date, DateForm::monthDayYear).view(), "12/22/26");
  EXPECT_EQ(showDate(date, DateForm::iso).view(), "2026-12-22");
  EXPECT_EQ(showDate(date, DateForm::monthDayFullYear).view(), "12/22/2026");
  EXPECT_EQ(showDate({1994, 3, 4}, DateForm::monthDayFullYear).view(), "03/04/1994");
  // The month, day and year make the digits 01012000, of which the short form takes the last two
  // for its year, so 2000 must show as 00.
  EXPECT_EQ(showDate({2000, 1, 1}, DateForm::monthDayYear).view(), "01/01/00");
}

// The latest day with the month and day that is not after today: the New Year rule, and 29
// February of the last leap year.
TEST(QuoteDatesTest, LatestYearOfAMonthAndDay) {
  struct Case {
    int month;
    int day;
    CalendarDate today;
    std::optional<int> year;
  };
  // A day still to come starts from last year, and 29 February then steps back to a leap year: on
  // 28 February 2028 it goes from 2027 to 2024, and on 1 January 2104 from 2103 past 2100, which
  // is no leap year, to 2096. 2/31 has to be refused before that search, which would find it in no
  // year.
  for (const Case& c : {
           Case{12, 22, {2027, 1, 4}, 2026},
           Case{1, 4, {2027, 1, 4}, 2027},
           Case{1, 5, {2027, 1, 4}, 2026},
           Case{12, 31, {2027, 1, 1}, 2026},
           Case{2, 29, {2029, 3, 1}, 2028},
           Case{2, 29, {2028, 3, 1}, 2028},
           Case{2, 29, {2028, 2, 29}, 2028},
           Case{2, 29, {2028, 2, 28}, 2024},
           Case{2, 29, {2104, 1, 1}, 2096},
           Case{2, 29, {2001, 1, 1}, 2000},
           Case{2, 28, {2029, 3, 1}, 2029},
           Case{2, 31, {2029, 3, 1}, std::nullopt},
           Case{4, 31, {2029, 3, 1}, std::nullopt},
           Case{13, 1, {2029, 3, 1}, std::nullopt},
           Case{0, 1, {2029, 3, 1}, std::nullopt},
           Case{1, 0, {2029, 3, 1}, std::nullopt},
       }) {
    EXPECT_EQ(latestYearOf(c.month, c.day, c.today), c.year) << c.month << "/" << c.day;
  }
}

// Two refusals are equal. The first comparison must come first: after it, a holding a date means
// that b holds one too, and both can be read.
bool sameDate(const std::optional<CalendarDate>& a, const std::optional<CalendarDate>& b) {
  return a.has_value() == b.has_value() &&
         (!a || (a->year == b->year && a->month == b->month && a->day == b->day));
}

// Both families' fast paths against their plain twins on one text.
void expectWordsAsPlain(std::string_view text, const CalendarDate& today) {
  ASSERT_TRUE(sameDate(readQuoteDateWords(text, today), readQuoteDatePlain(text, today))) << text;
  const std::optional<ShownDate> iso = isoQuoteDateWords(text, today);
  const std::optional<ShownDate> expected = isoQuoteDatePlain(text, today);
  ASSERT_EQ(iso.has_value(), expected.has_value()) << text;
  // Both have a value or neither does after the assertion above, so testing one is enough.
  if (iso) {
    ASSERT_EQ(iso->view(), expected->view()) << text;
  }
}

// Every MM/DD/YY of two digits each, read a word at a time against part by part.
TEST(QuoteDatesTest, WordsAsPlainOverEveryTwoDigitDate) {
  // The two days split the centuries differently: in 2029 the years 00 to 29 are of the 2000s, in
  // 2000 only 00 is.
  for (const CalendarDate today : {CalendarDate{2029, 3, 1}, CalendarDate{2000, 1, 1}}) {
    char text[9];
    // Counting from 0 to 99 takes in months and days that no calendar has, so refusals are
    // compared as well, a million texts for each today.
    for (int month = 0; month < 100; ++month) {
      for (int day = 0; day < 100; ++day) {
        for (int year = 0; year < 100; ++year) {
          std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, year);
          ASSERT_NO_FATAL_FAILURE(expectWordsAsPlain(text, today));
        }
      }
    }
  }
}

// Texts near the form: each byte of a date replaced by the bytes a fast path may take for
// others, and random texts of dates' bytes of every length.
TEST(QuoteDatesTest, WordsAsPlainOverTextsNearTheForm) {
  const CalendarDate today{2027, 1, 4};
  // 02/29/28 reads as 1928, a leap year, so another last digit can turn it into no date; 01/04/27
  // is today itself.
  for (const std::string_view usual : {"12/22/26", "02/29/28", "01/04/27"}) {
    for (std::size_t at = 0; at < usual.size(); ++at) {
      // Made afresh for each place, so that the text differs from a date in one byte only.
      std::string text(usual);
      for (const unsigned char byte : nearBlankBytes) {
        text[at] = static_cast<char>(byte);
        ASSERT_NO_FATAL_FAILURE(expectWordsAsPlain(text, today));
      }
      // From - to : are the digits with their neighbours in ASCII, the slash among them, so digits
      // land in the slashes' places and slashes in the digits'.
      for (char c = '-'; c <= ':'; ++c) {
        text[at] = c;
        ASSERT_NO_FATAL_FAILURE(expectWordsAsPlain(text, today));
      }
    }
  }
  std::mt19937 random(29);
  const std::string_view bytes = "0123456789/ -+a";
  std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
  // Lengths on both sides of the eight bytes the fast path needs, the empty text included.
  std::uniform_int_distribution<std::size_t> length(0, 10);
  for (int i = 0; i < 100000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text) {
      c = bytes[pick(random)];
    }
    ASSERT_TRUE(sameDate(readQuoteDateWords(text, today), readQuoteDatePlain(text, today))) << text;
  }
}

// Every day of the range a day count holds, and the years a quote date can give, in each form.
TEST(QuoteDatesTest, ShowDateWordsAsPlainOverEveryDay) {
  for (int year = 1801; year <= 2099; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // Every month runs to 31, days such as 31 February included: showing a date only writes its
      // numbers and does not consult the calendar.
      for (int day = 1; day <= 31; ++day) {
        for (const DateForm form :
             {DateForm::monthDayYear, DateForm::iso, DateForm::monthDayFullYear}) {
          const CalendarDate date{year, month, day};
          ASSERT_EQ(showDateWords(date, form).view(), showDatePlain(date, form).view())
              << year << "-" << month << "-" << day;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tkrx
