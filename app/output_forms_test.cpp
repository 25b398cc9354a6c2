/*
 * Sets one settings field at a time and checks what the readers make of it: the default forms, the
 * accepted words, the refused values and the switch of output 4. The tables of cases name their
 * field by a pointer to member, so one loop serves keys of different kinds. An empty result means
 * that the settings were accepted.
 */
#include "app/output_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "values/conversions.h"

namespace tkrx {
namespace {

// The other fields keep their defaults, so a refusal can only come from the field under test.
Settings settingsWith(FixedText Settings::*field, std::string_view value) {
  Settings settings;
  storeValue(settings.*field, TextValue(value));
  return settings;
}

TEST(OutputFormsTest, NoKeysGiveTheUsualForms) {
  OutputForms forms;
  EXPECT_FALSE(readOutputForms(Settings{}, forms));
  EXPECT_EQ(forms.date, DateForm::monthDayYear);
  EXPECT_EQ(forms.mark, DecimalMark::point);
  EXPECT_EQ(forms.price, PriceFormat::ledger);
  EXPECT_EQ(forms.currency, "USD");
}

TEST(OutputFormsTest, EachKeyTakesItsWords) {
  struct Case {
    FixedText Settings::*field;
    std::string_view value;
    OutputForms expected;
  };
  // Expected forms name only what differs from the defaults. All four forms are compared for each
  // case, so a key that changed another key's form would fail as well.
  for (const Case& c : {
           Case{&Settings::dateFormat, "MM/DD/YY", {}},
           Case{&Settings::dateFormat, "YYYY-MM-DD", {.date = DateForm::iso}},
           Case{&Settings::dateFormat, "MM/DD/YYYY", {.date = DateForm::monthDayFullYear}},
           Case{&Settings::dateFormat, " YYYY-MM-DD", {}},
           Case{&Settings::decimalMark, ".", {}},
           Case{&Settings::decimalMark, ",", {.mark = DecimalMark::comma}},
           Case{&Settings::priceFormat, "LEDGER", {}},
           Case{&Settings::priceFormat, "BEANCOUNT", {.price = PriceFormat::beancount}},
           Case{&Settings::currency, "EUR", {.currency = "EUR"}},
           Case{&Settings::currency, "ABCDEFG", {.currency = "ABCDEFG"}},
       }) {
    // Fresh forms for each case, as a blank currency leaves the old one in place.
    OutputForms forms;
    EXPECT_FALSE(readOutputForms(settingsWith(c.field, c.value), forms)) << c.value;
    EXPECT_EQ(forms.date, c.expected.date) << c.value;
    EXPECT_EQ(forms.mark, c.expected.mark) << c.value;
    EXPECT_EQ(forms.price, c.expected.price) << c.value;
    EXPECT_EQ(forms.currency, c.expected.currency) << c.value;
  }
}

TEST(OutputFormsTest, AnUnknownValueNamesItsLineAndHint) {
  struct Case {
    FixedText Settings::*field;
    std::string_view value;
    std::string_view line;
    std::string_view hintKey;
  };
  // YYYY-MM-DDX and HLEDGER contain an accepted word with one letter too many, so matching a part
  // of the value would let them through. ABCDEFGH is one character over the limit of 7.
  for (const Case& c : {
           Case{&Settings::dateFormat, "DD.MM.YY", "DATE FORMAT=DD.MM.YY", "DATE FORMAT="},
           Case{&Settings::dateFormat, "YYYY-MM-DDX", "DATE FORMAT=YYYY-MM-DDX", "DATE FORMAT="},
           Case{&Settings::decimalMark, "COMMA", "DECIMAL MARK=COMMA", "DECIMAL MARK="},
           Case{&Settings::priceFormat, "HLEDGER", "PRICE FORMAT=HLEDGER", "PRICE FORMAT="},
           Case{&Settings::currency, "ABCDEFGH", "CURRENCY=ABCDEFGH", "CURRENCY="},
       }) {
    OutputForms forms;
    const std::optional<BadSetting> bad = readOutputForms(settingsWith(c.field, c.value), forms);
    // An assertion, not an expectation: the next checks read through the optional, which must hold
    // a value.
    ASSERT_TRUE(bad) << c.value;
    EXPECT_EQ(bad->line, c.line);
    // Only the key is looked for, so the rest of the hint can be reworded without touching this
    // test.
    EXPECT_NE(bad->hint.find(c.hintKey), std::string_view::npos) << bad->hint;
  }
}

TEST(OutputFormsTest, Output4IsOffWhenBlankOrNone) {
  EXPECT_FALSE(output4Enabled(Settings{}));
  EXPECT_FALSE(output4Enabled(settingsWith(&Settings::output4Name, "NONE")));
  EXPECT_TRUE(output4Enabled(settingsWith(&Settings::output4Name, "PRICES.LDG")));
}

}  // namespace
}  // namespace tkrx
