#include "app/price_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tkrx {
namespace {

TEST(PriceLinesTest, LedgerQuotesWhatIsNotLetters) {
  EXPECT_EQ(commodityName("IBM", PriceFormat::ledger), "IBM");
  EXPECT_EQ(commodityName("TRUE", PriceFormat::ledger), "TRUE");
  EXPECT_EQ(commodityName("BRK A", PriceFormat::ledger), "\"BRK A\"");
  EXPECT_EQ(commodityName("3M", PriceFormat::ledger), "\"3M\"");
  EXPECT_EQ(commodityName("BRK.A", PriceFormat::ledger), "\"BRK.A\"");
}

TEST(PriceLinesTest, BeancountKeepsWhatItTakesAndMapsTheRest) {
  struct Case {
    std::string_view ticker;
    std::string_view name;
  };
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
  std::set<std::string> tickers;
  std::set<std::string> names;
  for (const std::string_view ticker :
       {"T", "TICKER", "TI", "54", "TICKER.", "F", "TRUE", "BRK A", "BRKA", "BRK.A", "BRK_A"}) {
    tickers.insert(std::string(ticker));
    names.insert(commodityName(ticker, PriceFormat::beancount));
  }
  for (char c = ' '; c < 127; ++c) {
    const std::string ticker(1, c);
    tickers.insert(ticker);
    names.insert(commodityName(ticker, PriceFormat::beancount));
  }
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
  EXPECT_EQ(priceLine(date, "T", "35.875", "$", PriceFormat::beancount),
            "2026-12-23 price TICKER.54 35.875 TICKER.24");
}

}  // namespace
}  // namespace tkrx
