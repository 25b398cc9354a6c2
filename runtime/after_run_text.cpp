/*
 * Builds the text row by row: words are added until the next one would overrun the width, then a
 * new row starts at the indent.
 */
#include "runtime/after_run_text.h"

#include <cstddef>

namespace tkrx {

std::string afterRunText(const std::vector<std::string>& lines, std::string_view prefix,
                         int columns) {
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 0;
  const std::string indent(prefix.size(), ' ');
  std::string text;
  for (const std::string& line : lines) {
    std::string row(prefix);
    // Whether row holds a word yet, beyond its prefix or indent.
    bool worded = false;
    // The bound includes line.size() to keep a trailing blank: for "a " the last pass adds an
    // empty word after it.
    for (std::size_t start = 0; start <= line.size();) {
      const std::size_t end = std::min(line.find(' ', start), line.size());
      const std::string_view word = std::string_view(line).substr(start, end - start);
      // At 13 columns "tkrx: abc" and "defg" need 9 + 1 + 4 = 14, so the row breaks.
      if (worded && row.size() + 1 + word.size() > width) {
        text += row + "\n";
        row = indent;
        worded = false;
      }
      if (worded) {
        row += ' ';
      }
      row += word;
      worded = true;
      start = end + 1;
    }
    text += row + "\n";
  }
  return text;
}

}  // namespace tkrx
