/*
 * Checks how one line of a ticker map is parsed, stored and later written into price lines. The
 * tests feed text to addMapLine, then look at the fault it returns and at what find gives back.
 * The last test takes the filled map further, into PriceLines and priceLine, and expects the same
 * text from each way of writing a line. The expected names depend on the price format, so a map is
 * filled for one format and used with that same format.
 */
#include "app/ticker_map.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "app/quote_row.h"

namespace tkrx {
namespace {

// Also the one commodity the cases refuse as theCurrency: A=USD stops in both formats.
constexpr std::string_view currency = "USD";

// One line read into an empty map: its fault, or the name the ticker then has.
struct MapCase {
  std::string_view line;
  PriceFormat format;
  // Empty both for a line that maps and for one that says nothing; the ticker below tells the two
  // apart.
  std::optional<MapFault> fault;
  // Left empty when the map must stay empty, which holds for blank lines, comments and faulty
  // lines alike.
  std::string_view ticker;  // mapped, as the report gives it
  std::string_view name;    // as a price line writes it
};

TEST(TickerMapTest, EachLineMapsSaysNothingOrHasItsFault) {
  // Named, as a view in the table outlives no temporary.
  const std::string longest = "ABCDEFG=X" + std::string(23, 'Y');
  // One character over the limit for a name, yet the fault expected is noCommodity: tooLong is
  // kept for the length of the whole line.
  const std::string tooLongName = "A=" + std::string(longestCommodity + 1, 'A');
  // Exactly longestMapLine characters: 2 for "A=", longestMapLine - 3 blanks and 1 for the B. One
  // more character makes the next line too long, though its commodity would be just BC.
  const std::string longLine = "A=" + std::string(longestMapLine - 3, ' ') + "B";
  const std::string tooLongLine = longLine + "C";
  const PriceFormat ledger = PriceFormat::ledger;
  const PriceFormat beancount = PriceFormat::beancount;
  for (const MapCase& c : {
           // The same line under both formats: Ledger's name is stored with its quotes,
           // Beancount's bare.
           MapCase{"BRK A=BRK.A", ledger, std::nullopt, "BRK A", "\"BRK.A\""},
           MapCase{"BRK A=BRK.A", beancount, std::nullopt, "BRK A", "BRK.A"},
           MapCase{"  3m =  MMM  ", beancount, std::nullopt, "3M", "MMM"},
           MapCase{"T=At T", ledger, std::nullopt, "T", "\"At T\""},
           MapCase{"IBM=Ibm", ledger, std::nullopt, "IBM", "Ibm"},
           MapCase{"A=B=C", ledger, std::nullopt, "A", "\"B=C\""},
           MapCase{longest, beancount, std::nullopt, "ABCDEFG",
                   std::string_view(longest).substr(8)},
           MapCase{"A=Apple", ledger, std::nullopt, "A", "Apple"},
           MapCase{"", ledger, std::nullopt, "", ""},
           MapCase{"    ", ledger, std::nullopt, "", ""},
           MapCase{"; BRK A=BRK;A", ledger, std::nullopt, "", ""},
           MapCase{"  # T=TRUE", beancount, std::nullopt, "", ""},
           MapCase{"BRK A BRK.A", ledger, MapFault::noEquals, "", ""},
           MapCase{"=BRK.A", ledger, MapFault::badTicker, "", ""},
           MapCase{"   = BRK.A", beancount, MapFault::badTicker, "", ""},
           MapCase{"ABCDEFGH=X", ledger, MapFault::badTicker, "", ""},
           MapCase{"BRK A=", ledger, MapFault::noCommodity, "", ""},
           MapCase{"BRK A=   ", beancount, MapFault::noCommodity, "", ""},
           MapCase{tooLongName, ledger, MapFault::noCommodity, "", ""},
           MapCase{longLine, ledger, std::nullopt, "A", "B"},
           MapCase{tooLongLine, ledger, MapFault::tooLong, "", ""},
           MapCase{"A=B\"C", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=B;C", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=B\\C", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=B\tC", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=\xE9T", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=h", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=%", ledger, MapFault::refusedByLedger, "", ""},
           MapCase{"A=Apple", beancount, MapFault::refusedByBeancount, "", ""},
           MapCase{"A=B", beancount, MapFault::refusedByBeancount, "", ""},
           MapCase{"A=1AB", beancount, MapFault::refusedByBeancount, "", ""},
           MapCase{"A=AB-", beancount, MapFault::refusedByBeancount, "", ""},
           MapCase{"A=BRK A", beancount, MapFault::refusedByBeancount, "", ""},
           MapCase{"A=NULL", beancount, MapFault::refusedByBeancount, "", ""},
           MapCase{"A=USD", ledger, MapFault::theCurrency, "", ""},
           MapCase{"A=USD", beancount, MapFault::theCurrency, "", ""},
       }) {
    // A new map for each case, so that no earlier ticker can cause tickerTwice or upset the size
    // check.
    TickerMap map;
    const std::optional<MapFault> fault = addMapLine(map, c.line, c.format, currency);
    EXPECT_EQ(fault, c.fault) << c.line;
    // A refused line must leave nothing behind, so faulty cases are checked here together with
    // blank and comment lines.
    if (c.ticker.empty()) {
      EXPECT_TRUE(map.empty()) << c.line;
      continue;
    }
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_NE(map.find(c.ticker), nullptr) << c.line;
    EXPECT_EQ(*map.find(c.ticker), c.name) << c.line;
    EXPECT_EQ(map.size(), 1U) << c.line;
  }
}

// The second line differs in both case and commodity, so the lookup after it shows that the first
// mapping is kept and not overwritten.
TEST(TickerMapTest, ATickerNamedTwiceInAnyCaseStops) {
  TickerMap map;
  EXPECT_EQ(addMapLine(map, "BRK A=BRK.A", PriceFormat::ledger, currency), std::nullopt);
  EXPECT_EQ(addMapLine(map, "brk a=BRKA", PriceFormat::ledger, currency), MapFault::tickerTwice);
  EXPECT_EQ(*map.find("BRK A"), "\"BRK.A\"");
  // The report's tickers are upper-case: a lower-case one is no key of the map.
  EXPECT_EQ(map.find("brk a"), nullptr);
  // A key matches only as a whole: BRK is just the start of BRK A.
  EXPECT_EQ(map.find("BRK"), nullptr);
}

TEST(TickerMapTest, EveryFaultHasAHintThatFitsItsLine) {
  // The faults are listed by hand, so a new one has its hint checked only once it is added here.
  for (const MapFault fault :
       {MapFault::noEquals, MapFault::badTicker, MapFault::noCommodity, MapFault::tooLong,
        MapFault::refusedByLedger, MapFault::refusedByBeancount, MapFault::theCurrency,
        MapFault::tickerTwice}) {
    const std::string_view hint = mapFaultHint(fault);
    EXPECT_TRUE(hint.starts_with("Check for ")) << hint;
    // The 76 columns of the window's hint line.
    EXPECT_LE(hint.size(), 76U) << hint;
  }
}

// A mapped ticker's line has the map's commodity, word by word as in the plain text; the
// tickers it does not hold keep their own names.
TEST(TickerMapTest, PriceLinesWriteTheMappedCommodity) {
  ShownDate date;
  date.assign("2027-01-04");
  NumberText price;
  price.assign("1600.125");
  struct LineCase {
    PriceFormat format;
    std::string_view ticker;
    std::string_view line;
  };
  // Each line must be valid in both formats, since the loop below adds all four under either.
  // USD=USFUND shows that a ticker may be spelled like the currency as long as its commodity is
  // not.
  const std::array<std::string_view, 4> mapLines{"BRK A=BRK.A", "T=ATT", "USD=USFUND",
                                                 "ABCDEFG="
                                                 "ABCDEFGHIJKLMNOPQRSTUVWX"};
  // BRK B is not in the map, so it shows the fallback: quoted for Ledger, and for Beancount
  // TICKER. followed by the hex codes of its characters, 42 52 4B 20 42.
  for (const LineCase& c : {
           LineCase{PriceFormat::ledger, "BRK A", "P 2027-01-04 \"BRK.A\" 1600.125 USD"},
           LineCase{PriceFormat::ledger, "T", "P 2027-01-04 ATT 1600.125 USD"},
           LineCase{PriceFormat::ledger, "USD", "P 2027-01-04 USFUND 1600.125 USD"},
           LineCase{PriceFormat::ledger, "BRK B", "P 2027-01-04 \"BRK B\" 1600.125 USD"},
           LineCase{PriceFormat::ledger, "ABCDEFG",
                    "P 2027-01-04 ABCDEFGHIJKLMNOPQRSTUVWX 1600.125 USD"},
           LineCase{PriceFormat::beancount, "BRK A", "2027-01-04 price BRK.A 1600.125 USD"},
           LineCase{PriceFormat::beancount, "T", "2027-01-04 price ATT 1600.125 USD"},
           LineCase{PriceFormat::beancount, "IBM", "2027-01-04 price IBM 1600.125 USD"},
           LineCase{PriceFormat::beancount, "BRK B",
                    "2027-01-04 price TICKER.42524B2042 1600.125 USD"},
       }) {
    // Filled anew for each case, as the stored names are already in the form of c.format. Declared
    // before the PriceLines that is given its address, it also outlives it.
    TickerMap map;
    for (const std::string_view line : mapLines) {
      ASSERT_EQ(addMapLine(map, line, c.format, currency), std::nullopt) << line;
    }
    const PriceLines lines(currency, c.format, &map);
    TickerText ticker;
    ticker.assign(c.ticker);
    // A buffer for each writer, so that text left by one cannot hide a mistake of the other.
    std::array<char, priceLineRoom> plain{};
    std::array<char, priceLineRoom> words{};
    // The writer runs while the string's arguments are evaluated, so the buffer is full before it
    // is copied; the value it returns is the length.
    EXPECT_EQ(std::string(plain.data(), lines.writeLinePlain(plain.data(), date, ticker, price)),
              c.line);
    EXPECT_EQ(std::string(words.data(), lines.writeLineWords(words.data(), date, ticker, price)),
              c.line);
    EXPECT_EQ(priceLine(date, c.ticker, price.view(), currency, c.format, &map), c.line);
  }
}

}  // namespace
}  // namespace tkrx
