/*
 * Turns the text of the opt-in settings into the enums and currency the output writers use.
 * readOutputForms takes the keys in turn and stops at the first bad value, which comes back as the
 * line to show and a hint. Forms set before that stop keep their new values, so a caller should
 * use them only when nothing is returned.
 */
#include "app/output_forms.h"

#include <array>

#include "values/text_functions.h"

namespace tkrx {
namespace {

// One accepted spelling and the value it selects; readForm searches a table of these.
template <class Form>
struct FormWord {
  std::string_view word;
  Form form;
};

// The first word of each table is the default.
constexpr std::array<FormWord<DateForm>, 3> dateWords{{
    {"MM/DD/YY", DateForm::monthDayYear},
    {"YYYY-MM-DD", DateForm::iso},
    {"MM/DD/YYYY", DateForm::monthDayFullYear},
}};
constexpr std::array<FormWord<DecimalMark>, 2> markWords{{
    {".", DecimalMark::point},
    {",", DecimalMark::comma},
}};
constexpr std::array<FormWord<PriceFormat>, 2> priceWords{{
    {"LEDGER", PriceFormat::ledger},
    {"BEANCOUNT", PriceFormat::beancount},
}};

constexpr std::string_view dateHint =
    "Check for MM/DD/YY, YYYY-MM-DD or MM/DD/YYYY after DATE FORMAT= in TKRX.INI";
constexpr std::string_view markHint = "Check for . or , in the line DECIMAL MARK= in TKRX.INI file";
constexpr std::string_view priceHint =
    "Check for LEDGER or BEANCOUNT in the line PRICE FORMAT= in TKRX.INI file";
constexpr std::string_view currencyHint =
    "Check for 1 to 7 characters in the line CURRENCY= in TKRX.INI file";

// A commodity is as long as a ticker at most.
constexpr std::size_t longestCurrency = 7;

std::string valueOf(const FixedText& field) {
  // Trailing blanks only fill up the field, and would make each comparison with a word fail.
  return trimTrailing(field).str();
}

BadSetting badSetting(std::string_view key, const FixedText& field, std::string_view hint) {
  // The hint is held as a view, which stays valid because the hints are constants.
  return {std::string(key) + valueOf(field), hint};
}

// A blank value is the table's first word.
template <class Form, std::size_t Size>
[[nodiscard]] bool readForm(const FixedText& field, const std::array<FormWord<Form>, Size>& words,
                            Form& form) {
  const std::string value = valueOf(field);
  // Only the first character decides: " YYYY-MM-DD" counts as blank and gives the default, not an
  // error.
  if (value.empty() || value.front() == ' ') {
    form = words.front().form;
    return true;
  }
  for (const FormWord<Form>& entry : words) {
    // The whole value must match, capitals included: "ledger" is refused.
    if (entry.word == value) {
      form = entry.form;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<BadSetting> readOutputForms(const Settings& settings, OutputForms& forms) {
  if (!readForm(settings.dateFormat, dateWords, forms.date)) {
    return badSetting("DATE FORMAT=", settings.dateFormat, dateHint);
  }
  if (!readForm(settings.decimalMark, markWords, forms.mark)) {
    return badSetting("DECIMAL MARK=", settings.decimalMark, markHint);
  }
  if (!readForm(settings.priceFormat, priceWords, forms.price)) {
    return badSetting("PRICE FORMAT=", settings.priceFormat, priceHint);
  }
  return readCurrency(settings, forms);
}

std::optional<BadSetting> readCurrency(const Settings& settings, OutputForms& forms) {
  const std::string value = valueOf(settings.currency);
  // A blank value is the default, however long it is.
  if (value.empty() || value.front() == ' ') {
    // The currency is left as the caller had it, so the USD of a fresh OutputForms stands;
    // readForm, in contrast, writes its default.
    return std::nullopt;
  }
  // Measured without trailing blanks: ABCDEFG passes, ABCDEFGH is refused.
  if (value.size() > longestCurrency) {
    return badSetting("CURRENCY=", settings.currency, currencyHint);
  }
  forms.currency = value;
  return std::nullopt;
}

bool output4Enabled(const Settings& settings) {
  // The blank test comes first, so an unset name is off without outputEnabled being asked.
  return settings.output4Name.at(1) != ' ' && outputEnabled(settings.output4Name);
}

}  // namespace tkrx
