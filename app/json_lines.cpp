/*
 * Builds the JSON text of one history quote by appending to a single growing string. jsonQuote
 * opens the object, turns each value into finished JSON through jsonNumber or jsonString, and
 * gives it to appendField, which copies names and values as they are. A value must therefore be
 * valid JSON before it reaches appendField.
 */
#include "app/json_lines.h"

#include <array>

#include "app/quote_dates.h"
#include "platform/cp437.h"

namespace tkrx {
namespace {

constexpr char firstPrintable = ' ';
// 0x7F counts as outside plain ASCII here, since code page 437 shows a character for it.
constexpr char lastAscii = '\x7f';

void appendField(std::string& object, std::string_view name, std::string_view value) {
  // A size of 1 means that only the opening brace is there, so the first field gets no comma.
  object += object.size() == 1 ? "\"" : ",\"";
  object += name;
  object += "\":";
  object += value;
}

}  // namespace

std::string jsonNumber(std::string_view text) {
  std::string number;
  if (text.starts_with('-')) {
    number += '-';
    text.remove_prefix(1);
  }
  // The history's numbers are digits with a point and digits; the integer part keeps one.
  while (text.size() > 1 && text.front() == '0' && text[1] != '.') {
    // A zero goes only while another digit follows it: 000 ends as 0, 007.50 as 7.50, and 0.5
    // stays whole.
    text.remove_prefix(1);
  }
  return number.append(text);
}

std::string jsonString(std::string_view text) {
  static constexpr std::string_view hexDigits = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    // Unsigned, or bytes from 0x80 up could be negative and pass for control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < static_cast<unsigned char>(firstPrintable)) {
      json += "\\u00";
      json += hexDigits[byte >> 4];
      json += hexDigits[byte & 0x0F];
    } else if (byte < static_cast<unsigned char>(lastAscii)) {
      json += c;
    } else {
      json += cp437Utf8(byte);
    }
  }
  return json + "\"";
}

std::string jsonQuote(const HistoryFields& quote) {
  const ShownDate date =
      showDate({quote.date.year, quote.date.month, quote.date.day}, DateForm::iso);
  std::string object = "{";
  // Appended, not "\"" + text: GCC 12 takes that for an overlapping copy (-Wrestrict).
  std::string quotedDate(1, '"');
  quotedDate.append(date.view()).push_back('"');
  appendField(object, "date", quotedDate);
  appendField(object, "ticker", jsonString(quote.ticker));
  appendField(object, "last", jsonNumber(quote.last));
  appendField(object, "high", jsonNumber(quote.high));
  appendField(object, "low", jsonNumber(quote.low));
  appendField(object, "volume", jsonNumber(quote.volume));
  return object + "}";
}

}  // namespace tkrx
