#pragma once

#include <string>
#include <string_view>

#include "app/quote_dates.h"

namespace tkrx {

// The price directives of output 4 and of the export: ledger's (which hledger reads too) or
// beancount's.
enum class PriceFormat { ledger, beancount };

// A ticker or currency as a commodity of the format. Ledger takes letters as they stand and
// anything else in double quotes. Beancount takes a name of 2 to 24 characters of A-Z, 0-9
// and ' . _ -, from a letter to a letter or digit, other than TRUE, FALSE and NULL; any other
// becomes TICKER. and its bytes in hexadecimal (T is TICKER.54), 9 characters or more, so that
// it never meets a name of at most 7 that stands as it is.
std::string commodityName(std::string_view ticker, PriceFormat format);

// P 2026-12-23 IBM 95.875 USD, or 2026-12-23 price IBM 95.875 USD.
std::string priceLine(const ShownDate& isoDate, std::string_view ticker, std::string_view price,
                      std::string_view currency, PriceFormat format);

}  // namespace tkrx
