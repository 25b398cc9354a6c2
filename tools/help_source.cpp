/*
 * Turns help source text into topics made of cells, attributes and links, and collects the
 * mistakes with file and line. The text is cut into lines for SourceParser, which keeps the open
 * topic block and the part of it being read. Directive lines are split into words, while picture
 * and colour lines are taken as they stand. The block's "end" line starts the checks on the whole
 * topic and the building of its cells; a topic that fails there is reported and left out. The
 * parser's finish comes last, as it reports a block still open and hands over the result.
 */
#include "tools/help_source.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/cp437.h"

namespace tkrx {
namespace {

constexpr std::uint8_t defaultColour = 0x07;
// The link code is one byte and counts the placed links from 2.
constexpr std::size_t mostPlacedLinks = 254;

struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;  // bytes taken; 0 for a broken sequence
};

// The text must not be empty. The lead byte gives the length; a continuation byte in its place, a
// sequence cut short or a wrong following byte gives length 0.
CodePoint firstCodePoint(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  if (length == 0 || text.size() < length) {
    return {};
  }
  // The mask keeps the lead byte's value bits, 0F for three bytes, and each following byte adds
  // six. E2 82 AC goes from 2 to 82 to 20AC.
  char32_t value = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (std::size_t at = 1; at < length; ++at) {
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0) != 0x80) {
      return {};
    }
    value = value << 6 | (next & 0x3F);
  }
  return {value, length};
}

// Printable ASCII has the same codes in code page 437, so only other characters need the lookup.
// An empty result makes the picture row an error.
std::optional<std::uint8_t> cp437Of(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) {
    return static_cast<std::uint8_t>(codePoint);
  }
  return cp437FromUnicode(codePoint);
}

// The digits are checked before the conversion, so stoi cannot throw and no sign or "0x" gets
// through. "300" is refused for its three digits.
std::optional<std::uint8_t> hexByte(std::string_view text) {
  if (text.empty() || text.size() > 2 ||
      text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(std::stoi(std::string(text), nullptr, 16));
}

// Three digits at most keep the value within 999, so the conversion cannot overflow. Whether the
// place fits the display is checked in finishTopic, once the size of the picture is known.
std::optional<int> numberOf(std::string_view text) {
  if (text.empty() || text.size() > 3 ||
      text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return std::stoi(std::string(text));
}

// Only blanks separate words, so a tab stays part of its word. The views point into the line and
// are valid as long as its text is. A blank line gives no words.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  while (true) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      return words;
    }
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(' '), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
}

std::string quoted(std::string_view word) {
  std::string text = "\"";
  text += word;
  text += '"';
  return text;
}

// Too long a name is refused here rather than shortened. Accepted names come out upper-cased and
// filled to 8 characters, so "next" and "NEXT" are the same target.
std::optional<std::string> topicName(std::string_view word) {
  if (word.empty() || word.size() > topicNameLength) {
    return std::nullopt;
  }
  return topicNameOf(word);
}

// One topic while its block is read.
struct TopicBlock {
  SourceTopic source;
  std::uint8_t colour = defaultColour;
  std::map<char, std::uint8_t> palette;
  std::optional<std::uint8_t> linkColour;
  std::optional<std::uint8_t> highlight;
  std::optional<std::string> defaultTarget;
  std::optional<std::pair<int, int>> fixedAt;
  // One code page 437 byte a cell, without link brackets and targets. Rows may differ in length
  // until finishTopic fills them up.
  std::vector<std::vector<std::uint8_t>> rows;
  // The colour lines as read. Their letters are looked up at the end of the block, when the
  // picture's width is known.
  std::vector<std::string> grid;
  std::vector<HelpLink> links;
};

class SourceParser {
 public:
  explicit SourceParser(std::string_view fileName) : fileName_(fileName) {}

  void parseLine(std::string_view line) {
    // Counted before any early return, so blank lines and comments count too and the first line is
    // 1.
    ++lineNumber_;
    // Without this, "end" in a file with CR LF line ends would not be recognised, and the carriage
    // return would count as a picture character.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // Inside a picture or colour grid a line is content: "#", leading blanks and empty lines are
    // kept, and even a line such as "topic B" becomes a row.
    if (block_ && (part_ == Part::picture || part_ == Part::colours)) {
      parseBlockLine(line);
      return;
    }
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty() || words.front().front() == '#') {
      return;
    }
    parseDirective(words);
  }

  ParsedSource finish() {
    if (block_) {
      error("topic " + block_->source.name + " has no end");
    }
    // This moves the result out of the parser, so it is to be called once, after the last line.
    return std::move(parsed_);
  }

 private:
  enum class Part { directives, picture, colours };

  void error(const std::string& message) {
    parsed_.errors.push_back(fileName_ + ":" + std::to_string(lineNumber_) + ": " + message);
  }

  // Needs at least one word. The conditions below test the arguments along with the keyword, so a
  // known keyword with a bad argument ends up as not understood.
  void parseDirective(const std::vector<std::string_view>& words) {
    const std::string_view keyword = words.front();
    if (keyword == "topic") {
      startTopic(words);
      return;
    }
    if (!block_) {
      error(quoted(keyword) + " outside a topic");
      return;
    }
    if (keyword == "picture" && words.size() == 1) {
      part_ = Part::picture;
    } else if (keyword == "at" && words.size() == 3 && numberOf(words[1]) && numberOf(words[2])) {
      block_->fixedAt = std::pair{*numberOf(words[1]), *numberOf(words[2])};
    } else if (keyword == "colour" && words.size() == 2 && hexByte(words[1])) {
      block_->colour = *hexByte(words[1]);
    } else if (keyword == "colour" && words.size() == 3 && words[1].size() == 1 &&
               words[1] != "#" && hexByte(words[2])) {
      // A second colour for the same letter replaces the first.
      block_->palette[words[1].front()] = *hexByte(words[2]);
    } else if (keyword == "linkcolour" && words.size() == 2 && hexByte(words[1])) {
      block_->linkColour = *hexByte(words[1]);
    } else if (keyword == "highlight" && words.size() == 2 && hexByte(words[1])) {
      block_->highlight = *hexByte(words[1]);
    } else if (keyword == "default" && words.size() == 2 && topicName(words[1])) {
      block_->defaultTarget = *topicName(words[1]);
    } else if (keyword == "end") {
      error("topic " + block_->source.name + " ends before its picture");
      block_.reset();
    } else {
      error("not understood: " + quoted(keyword));
    }
  }

  void startTopic(const std::vector<std::string_view>& words) {
    if (block_) {
      error("topic " + block_->source.name + " has no end");
    }
    // The old block goes before the new name is checked. Otherwise the directives after a bad name
    // would change the topic before it.
    block_.reset();
    const std::optional<std::string> name = words.size() == 2 ? topicName(words[1]) : std::nullopt;
    if (!name) {
      error("a topic needs a name of 1 to 8 characters");
      return;
    }
    block_.emplace();
    block_->source.name = *name;
    block_->source.line = lineNumber_;
    part_ = Part::directives;
  }

  void parseBlockLine(std::string_view line) {
    // The whole line must match, so "end" with a blank before or after it is still a row of the
    // picture or the grid.
    if (line == "end") {
      finishTopic();
      return;
    }
    if (part_ == Part::picture && line == "colours") {
      part_ = Part::colours;
      return;
    }
    if (part_ == Part::colours) {
      block_->grid.emplace_back(line);
      return;
    }
    parsePictureRow(line);
  }

  void parsePictureRow(std::string_view line) {
    // The row is added before it is read, so an empty line counts as a row of blanks. After a
    // mistake the rest of the line is dropped, but the block goes on and later rows keep their
    // numbers.
    std::vector<std::uint8_t>& row = block_->rows.emplace_back();
    const int rowNumber = static_cast<int>(block_->rows.size());
    std::optional<HelpLink> link;
    while (!line.empty()) {
      // The doubled bracket must be tested before the single one, which would start a link. Within
      // a link's text "[" is an ordinary character, as "]" is outside a link.
      if (!link && line.substr(0, 2) == "[[") {
        row.push_back('[');
        line.remove_prefix(2);
        continue;
      }
      if (!link && line.front() == '[') {
        link.emplace();
        link->row = rowNumber;
        // Columns count from 1 in the picture as shown. With one cell before the link, its text
        // starts at column 2.
        link->column = static_cast<int>(row.size()) + 1;
        line.remove_prefix(1);
        continue;
      }
      if (link && line.front() == ']') {
        line.remove_prefix(1);
        if (!finishLink(*link, row, line)) {
          return;
        }
        link.reset();
        continue;
      }
      const CodePoint codePoint = firstCodePoint(line);
      const std::optional<std::uint8_t> character =
          codePoint.length == 0 ? std::nullopt : cp437Of(codePoint.value);
      if (!character) {
        error("a character that code page 437 does not have");
        return;
      }
      row.push_back(*character);
      line.remove_prefix(codePoint.length);
    }
    if (link) {
      error("a link without its \"](TARGET)\"");
    }
  }

  // After the "]" of a link: "(TARGET)" or "(TARGET:x)".
  bool finishLink(HelpLink& link, const std::vector<std::uint8_t>& row, std::string_view& line) {
    // The line is the caller's own view, so the target is consumed here and the row goes on after
    // the ")".
    const std::size_t close = line.find(')');
    if (line.empty() || line.front() != '(' || close == std::string_view::npos) {
      error("a link needs \"(TARGET)\" right after its text");
      return false;
    }
    std::string_view target = line.substr(1, close - 1);
    line.remove_prefix(close + 1);
    const std::size_t colon = target.find(':');
    if (colon != std::string_view::npos) {
      // In "next:g" the colon is at 4 and the size is 6, so exactly one byte follows it. A
      // character of several UTF-8 bytes is refused.
      if (target.size() != colon + 2) {
        error("a hot letter is one character after the \":\"");
        return false;
      }
      link.hotLetter = static_cast<std::uint8_t>(target.back());
      target = target.substr(0, colon);
    }
    const std::optional<std::string> name = topicName(target);
    // The row already holds the link's text: with 3 cells in it and a start at column 2 the length
    // is 2. An empty text gives 0 and is refused.
    link.length = static_cast<int>(row.size()) - link.column + 1;
    if (!name || link.length < 1) {
      error("a link needs a text and a target of 1 to 8 characters");
      return false;
    }
    link.target = *name;
    block_->links.push_back(link);
    return true;
  }

  void finishTopic() {
    // Taking the block out first means that each early return below leaves the parser outside a
    // topic, ready for the next one.
    TopicBlock block = std::move(*block_);
    block_.reset();
    HelpTopic& topic = block.source.topic;
    topic.format = HelpFormat::planes;
    topic.height = static_cast<int>(block.rows.size());
    for (const auto& row : block.rows) {
      topic.width = std::max(topic.width, static_cast<int>(row.size()));
    }
    const std::string name = block.source.name;
    if (topic.height < 1 || topic.height > helpMostRows || topic.width < 1 ||
        topic.width > helpMostColumns) {
      error("the picture of " + name + " must be 1 to 25 rows of 1 to 80 cells");
      return;
    }
    if (block.fixedAt) {
      const auto [top, left] = *block.fixedAt;
      // Places count from 1, hence the minus 1: 3 rows from row 24 would end at row 26 and are
      // refused.
      if (top < 1 || left < 1 || top + topic.height - 1 > helpMostRows ||
          left + topic.width - 1 > helpMostColumns) {
        error("the window of " + name + " does not fit on the display at that place");
        return;
      }
      topic.fixedPosition = true;
      topic.top = top;
      topic.left = left;
    }
    if (block.links.size() > mostPlacedLinks || (block.defaultTarget && !block.links.empty())) {
      error(name + " may have up to 254 links in its picture, or one default link");
      return;
    }
    if (block.grid.size() > block.rows.size()) {
      error("the colours of " + name + " have more rows than its picture");
      return;
    }
    const std::size_t width = static_cast<std::size_t>(topic.width);
    // The cells lie row after row and start as blanks in the topic's colour, which fills the
    // shorter rows. The link colour and then the grid are laid over this, so the order of these
    // steps decides which colour wins.
    topic.cells.assign(width * block.rows.size(), Cell{' ', block.colour});
    topic.cellFlags.assign(topic.cells.size(), 0);
    for (std::size_t row = 0; row < block.rows.size(); ++row) {
      for (std::size_t column = 0; column < block.rows[row].size(); ++column) {
        topic.cells[row * width + column].character = block.rows[row][column];
      }
    }
    for (const HelpLink& link : block.links) {
      // Without a link colour the loop does not run. Rows and columns count from 1 but cells from
      // 0: row 2, column 2 in a picture 11 wide is cell 12.
      for (int column = link.column; block.linkColour && column < link.column + link.length;
           ++column) {
        topic.cells[static_cast<std::size_t>(link.row - 1) * width + column - 1].attribute =
            *block.linkColour;
      }
    }
    for (std::size_t row = 0; row < block.grid.size(); ++row) {
      const std::string& letters = block.grid[row];
      for (std::size_t column = 0; column < letters.size(); ++column) {
        // A blank is skipped before the width is tested, so trailing blanks past the picture are
        // no mistake.
        if (letters[column] == ' ') {
          continue;
        }
        const auto colour = block.palette.find(letters[column]);
        // The width test also guards the write below, as a column past the picture would land in
        // the next row or outside the cells.
        if (column >= width || colour == block.palette.end()) {
          error("the colours of " + name + ", row " + std::to_string(row + 1) + ", column " +
                std::to_string(column + 1) + ": " +
                (column >= width ? "past the picture" : "no colour for this letter"));
          return;
        }
        topic.cells[row * width + column].attribute = colour->second;
      }
    }
    for (HelpLink& link : block.links) {
      // The flag tells a stored highlight of 00 from none at all, which the value alone cannot.
      link.flags = block.highlight ? linkStoredHighlight : 0;
      link.highlight = block.highlight.value_or(0);
    }
    topic.placedLinks = std::move(block.links);
    if (block.defaultTarget) {
      topic.defaultLink.emplace();
      topic.defaultLink->target = *block.defaultTarget;
    }
    parsed_.topics.push_back(std::move(block.source));
  }

  std::string fileName_;
  int lineNumber_ = 0;
  std::optional<TopicBlock> block_;
  // Has a meaning only while a block is open; startTopic sets it back for each new one.
  Part part_ = Part::directives;
  ParsedSource parsed_;
};

}  // namespace

ParsedSource parseHelpSource(std::string_view text, std::string_view fileName) {
  SourceParser parser(fileName);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    parser.parseLine(text.substr(0, end));
    // The last line may lack its newline, and then end + 1 would lie past the text. A final
    // newline does not produce an extra empty line.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return parser.finish();
}

}  // namespace tkrx
