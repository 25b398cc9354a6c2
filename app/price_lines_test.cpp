/*
 * Checks the names and lines of both price formats against texts written out by hand, then holds
 * the two line writers to each other. The tables fix commodityName first, and the tests of whole
 * lines and of the currency as a ticker build on those names. The last test has no expected texts:
 * it compares writeLineWords with writeLinePlain, so a mistake common to both shows only in the
 * tests before it.
 */
#include "app/price_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

TEST(PriceLinesTest, LedgerQuotesWhatIsNotLettersAndMapsWhatNoQuoteHolds) {
  struct Case {
    std::string_view ticker;
    std::string_view name;
  };
  // A mapped name spells the ticker's bytes: A"B is 41 22 42, hence TICKER.412242, in quotes
  // because of its dot and digits. The letter h is mapped only as the whole name, so H and hm
  // stand.
  for (const Case& c : {
           Case{"IBM", "IBM"},
           Case{"TRUE", "TRUE"},
           Case{"ibm", "ibm"},
           Case{"BRK A", "\"BRK A\""},
           Case{"3M", "\"3M\""},
           Case{"BRK.A", "\"BRK.A\""},
           Case{"AT&T", "\"AT&T\""},
           Case{"A\"B", "\"TICKER.412242\""},
           Case{"A;B", "\"TICKER.413B42\""},
           Case{"A\\", "\"TICKER.415C\""},
           Case{"h", "\"TICKER.68\""},
           Case{"%", "\"TICKER.25\""},
           Case{"H", "H"},
           Case{"hm", "hm"},
           Case{"\xE9T", "\"TICKER.E954\""},
           Case{"A\tB", "\"TICKER.410942\""},
       }) {
    EXPECT_EQ(commodityName(c.ticker, PriceFormat::ledger), c.name) << c.ticker;
  }
}

TEST(PriceLinesTest, BeancountKeepsWhatItTakesAndMapsTheRest) {
  struct Case {
    std::string_view ticker;
    std::string_view name;
  };
  // Each mapped case breaks one rule: T is too short, 3M starts with a digit, A- ends in neither
  // letter nor digit. TRUE stands in ledger but is mapped here.
  for (const Case& c : {
           Case{"IBM", "IBM"},
           Case{"BRK.A", "BRK.A"},
           Case{"A1", "A1"},
           Case{"T", "TICKER.54"},
           Case{"TRUE", "TICKER.54525545"},
           Case{"FALSE", "TICKER.46414C5345"},
           Case{"NULL", "TICKER.4E554C4C"},
           Case{"BRK A", "TICKER.42524B2041"},
           Case{"3M", "TICKER.334D"},
           Case{"A-", "TICKER.412D"},
           Case{"ibm", "TICKER.69626D"},
       }) {
    EXPECT_EQ(commodityName(c.ticker, PriceFormat::beancount), c.name) << c.ticker;
  }
}

// A kept name has at most 7 characters, a mapped one 9 or more, and the hexadecimal of
// different bytes differs: no two tickers meet in one name.
TEST(PriceLinesTest, BeancountNamesStayDistinct) {
  // Tickers go into a set too, since T and F come both from the list and from the loop over single
  // characters and must count once on each side.
  std::set<std::string> tickers;
  std::set<std::string> names;
  for (const std::string_view ticker :
       {"T", "TICKER", "TI", "54", "TICKER.", "F", "TRUE", "BRK A", "BRKA", "BRK.A", "BRK_A"}) {
    tickers.insert(std::string(ticker));
    names.insert(commodityName(ticker, PriceFormat::beancount));
  }
  // The 95 printable characters from blank to ~; the bound of 127 also keeps c from overflowing a
  // signed char.
  for (char c = ' '; c < 127; ++c) {
    const std::string ticker(1, c);
    tickers.insert(ticker);
    names.insert(commodityName(ticker, PriceFormat::beancount));
  }
  // A set keeps a repeated name once, so two tickers sharing a name would leave fewer names than
  // tickers.
  EXPECT_EQ(names.size(), tickers.size());
}

TEST(PriceLinesTest, BothForms) {
  ShownDate date;
  date.assign("2026-12-23");
  EXPECT_EQ(priceLine(date, "IBM", "95.875", "USD", PriceFormat::ledger),
            "P 2026-12-23 IBM 95.875 USD");
  EXPECT_EQ(priceLine(date, "BRK A", "1600", "USD", PriceFormat::ledger),
            "P 2026-12-23 \"BRK A\" 1600 USD");
  EXPECT_EQ(priceLine(date, "IBM", "95.875", "EUR", PriceFormat::beancount),
            "2026-12-23 price IBM 95.875 EUR");
  // The currency goes through the same naming as the ticker: $ is byte 24, so it is mapped as
  // well.
  EXPECT_EQ(priceLine(date, "T", "35.875", "$", PriceFormat::beancount),
            "2026-12-23 price TICKER.54 35.875 TICKER.24");
}

// A ticker that is the currency is never priced in itself, in either form, nor given a name
// another ticker or the currency has.
TEST(PriceLinesTest, TheCurrencyAsATicker) {
  ShownDate date;
  date.assign("2026-03-04");
  EXPECT_EQ(priceLine(date, "USD", "20.5", "USD", PriceFormat::ledger),
            "P 2026-03-04 \"TICKER.55534420\" 20.5 USD");
  EXPECT_EQ(priceLine(date, "EUR", "20.5", "EUR", PriceFormat::beancount),
            "2026-03-04 price TICKER.45555220 20.5 EUR");
  // Here both sides are mapped, and only the blank's 20 at the end keeps the ticker's name from
  // being the currency's.
  EXPECT_EQ(priceLine(date, "$", "1", "$", PriceFormat::beancount),
            "2026-03-04 price TICKER.2420 1 TICKER.24");
  EXPECT_EQ(priceLine(date, "A\"B", "1", "A\"B", PriceFormat::ledger),
            "P 2026-03-04 \"TICKER.41224220\" 1 \"TICKER.412242\"");
  // The blank is added only when ticker and currency are equal: priced in EUR, USD keeps its own
  // name.
  EXPECT_EQ(priceLine(date, "USD", "20.5", "EUR", PriceFormat::ledger),
            "P 2026-03-04 USD 20.5 EUR");
  for (const PriceFormat format : {PriceFormat::ledger, PriceFormat::beancount}) {
    std::set<std::string> names;
    const std::string_view currency = "$";
    // The currency's name goes in first, so a ticker given the same name fails its insert below.
    names.insert(commodityName(currency, format));
    // Tickers of at most 7 characters, none ending in a blank.
    for (const std::string_view ticker : {"$", "T", "$$", "TICKER.", "24"}) {
      // The second member of insert's result is false for a name already held. In beancount $ as a
      // ticker gives TICKER.2420, $$ gives TICKER.2424 and 24 gives TICKER.3234, all apart from
      // the currency's TICKER.24.
      EXPECT_TRUE(names.insert(tickerName(ticker, currency, format)).second) << ticker;
    }
  }
}

// The lines a run's PriceLines puts down, word by word and as priceLine's text, over tickers
// of every sort, each currency as a ticker too.
TEST(PriceLinesTest, WordsAsPlainOverTickersOfEverySort) {
  ShownDate date;
  date.assign("2027-01-04");
  NumberText price;
  price.assign("1600.125");
  const auto expectSameLine = [&](const PriceLines& lines, std::string_view text) {
    TickerText ticker;
    ticker.assign(text);
    // Both buffers need the full priceLineRoom, since the pieces are put as blocks that may reach
    // past the end of the line.
    std::array<char, priceLineRoom> plain{};
    std::array<char, priceLineRoom> words{};
    // The writer returns the end of its line, so the text compared has the line's own length and
    // leaves out what a block put after it.
    const std::string expected(plain.data(),
                               lines.writeLinePlain(plain.data(), date, ticker, price));
    const std::string written(words.data(),
                              lines.writeLineWords(words.data(), date, ticker, price));
    // A failed ASSERT leaves only this lambda, so each call is wrapped in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_EQ(written, expected) << '"' << text << '"';
  };
  // A fixed seed, so that a failing ticker comes up again on the next run.
  std::mt19937 random(25);
  const std::string_view bytes = "ABCDEFZ azT09.-_'\";&\\\xE9";
  std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 7);
  for (const std::string_view currency : {"USD", "EUR", "$", "A\"B", "TRUE", "US D", "ABCDEFG"}) {
    for (const PriceFormat format : {PriceFormat::ledger, PriceFormat::beancount}) {
      const PriceLines lines(currency, format);
      // The currency itself comes first. USDX and US are one character longer and shorter than
      // USD, so a comparison that overlooked the length would show.
      for (const std::string_view ticker :
           {currency, std::string_view("USD"), std::string_view("TRUE"), std::string_view("FALSE"),
            std::string_view("NULL"), std::string_view("T"), std::string_view("ABCDEFG"),
            std::string_view("USDX"), std::string_view("US"), std::string_view("h"),
            std::string_view("m"), std::string_view("s"), std::string_view("%")}) {
        ASSERT_NO_FATAL_FAILURE(expectSameLine(lines, ticker));
      }
      for (const unsigned char byte : nearBlankBytes) {
        // The byte takes each place in turn among letters, since a check of a whole word has to
        // notice it wherever it stands.
        for (std::size_t at = 0; at < 4; ++at) {
          std::string ticker = "ABCD";
          ticker[at] = static_cast<char>(byte);
          ASSERT_NO_FATAL_FAILURE(expectSameLine(lines, ticker));
        }
      }
      // With 7 currencies and 2 formats this makes 42,000 random tickers of 1 to 7 bytes, blanks
      // at either end included.
      for (int i = 0; i < 3000; ++i) {
        std::string ticker(length(random), ' ');
        for (char& c : ticker) {
          c = bytes[pick(random)];
        }
        ASSERT_NO_FATAL_FAILURE(expectSameLine(lines, ticker));
      }
    }
  }
}

}  // namespace
}  // namespace tkrx
