#pragma once

#include "app/quote_row.h"
#include "values/fixed_text.h"
#include "values/text_value.h"

namespace tkrx {

// "XYZ",50.125 and, for a quote dated by its update column, ,03/14/94 after it.
TextValue quickenLine(const QuoteRow& row);
// "XYZ",50.125,03/15/94,51.25,49.875,123400 (also the history line).
TextValue spreadsheetLine(const QuoteRow& row);
// XYZ,D,03/15/94,51.25,49.875,50.125,123400
TextValue metaStockLine(const QuoteRow& row, const FixedText& period);

}  // namespace tkrx
