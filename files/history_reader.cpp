/*
 * Splits a price history into lines, from bytes in memory or from a DOS handle read block by
 * block, and tells what kind each line is. next() looks for a line's end, calls readMore() when
 * the bytes at hand run out, and lets take() classify the line and step past it. begin_ and end_
 * bound the bytes not yet given out, and bytesOffset_ is the file offset of the first byte of the
 * buffer. A failed read is kept in failure_ and ends the reading for good.
 */
#include "files/history_reader.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/ascii.h"
#include "values/dates.h"

namespace tkrx {
namespace {

// The history is read in blocks of this many bytes.
constexpr std::size_t blockSize = 256 * 1024;

constexpr char lineFeed = '\n';
constexpr char carriageReturn = '\r';
constexpr char ctrlZ = '\x1a';

// After the quoted ticker: last, date, high, low and volume.
constexpr std::size_t fieldsAfterTicker = 5;

// Prices may have a fraction, the volume not.
enum class NumberKind { price, volume };

// Digits, with a point and digits after them for a price, a sign before.
bool isNumberText(std::string_view text, NumberKind kind) {
  if (!text.empty() && text.front() == '-') {
    text.remove_prefix(1);
  }
  // A volume's point is not looked for, so it stays among the digits and fails there. For a price,
  // "-12.5" splits into "12" and "5", while "12." and ".5" are refused for their empty half.
  const std::size_t point = kind == NumberKind::volume ? std::string_view::npos : text.find('.');
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return !integer.empty() && std::ranges::all_of(integer, isDigit) &&
         (point == std::string_view::npos ||
          (!fraction.empty() && std::ranges::all_of(fraction, isDigit)));
}

// One part of M/D/YY, one or two digits, taken off the text with the slash after it.
std::optional<int> datePart(std::string_view& text, bool last) {
  // Without a slash, find gives npos, which is over 2 and so refused before it is used as a
  // length.
  const std::size_t end = last ? text.size() : text.find('/');
  if (end == 0 || end > 2 || !std::all_of(text.begin(), text.begin() + end, isDigit)) {
    return std::nullopt;
  }
  const int value = end == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
  text.remove_prefix(last ? end : end + 1);
  return value;
}

std::optional<HistoryDate> readDate(std::string_view text, int thisYear) {
  // Each call takes its part off the front of the text, so the order is fixed: "3/15/94" leaves
  // "15/94", then "94". A part that fails stops the ones after it.
  const std::optional<int> month = datePart(text, false);
  const std::optional<int> day = month ? datePart(text, false) : std::nullopt;
  const std::optional<int> year = day ? datePart(text, true) : std::nullopt;
  if (!year) {
    return std::nullopt;
  }
  const HistoryDate date{expandTwoDigitYear(*year, thisYear), *month, *day};
  if (dayCount(date.year, date.month, date.day).value < 0) {
    return std::nullopt;
  }
  return date;
}

}  // namespace

std::optional<HistoryFields> readHistoryFields(std::string_view line, int thisYear) {
  std::array<std::string_view, fieldsAfterTicker> fields;
  // Fields are taken from the right, so a comma inside the quoted ticker does no harm:
  // "A,B",50,3/15/94,51,49,1000 gives up five fields and leaves "A,B" whole.
  for (std::size_t n = fieldsAfterTicker; n-- > 0;) {
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos) {
      return std::nullopt;
    }
    fields[n] = line.substr(comma + 1);
    line = line.substr(0, comma);
  }
  // Two quotes and at least one character between them are required, so an empty ticker is
  // refused.
  if (line.size() < 3 || line.front() != '"' || line.back() != '"' ||
      line.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<HistoryDate> date = readDate(fields[1], thisYear);
  if (!date || !isNumberText(fields[0], NumberKind::price) ||
      !isNumberText(fields[2], NumberKind::price) || !isNumberText(fields[3], NumberKind::price) ||
      !isNumberText(fields[4], NumberKind::volume)) {
    return std::nullopt;
  }
  return HistoryFields{
      line.substr(1, line.size() - 2), fields[0], *date, fields[2], fields[3], fields[4]};
}

// With allRead_ set from the start, readMore() returns before it touches dos_, which this form
// does not set. The bytes are not copied and must outlive the reader.
HistoryReader::HistoryReader(std::string_view bytes, int thisYear)
    : thisYear_(thisYear), bytes_(bytes.data()), end_(bytes.size()), allRead_(true) {}

HistoryReader::HistoryReader(DosFileSystem& dos, int handle, int thisYear, std::int64_t from,
                             Fields fields)
    : dos_(&dos),
      handle_(handle),
      thisYear_(thisYear),
      fields_(fields),
      block_(blockSize),
      bytes_(block_.data()),
      bytesOffset_(from) {}

bool HistoryReader::readMore() {
  if (allRead_) {
    return false;
  }
  // Moves the unfinished line to the front of the block and reads behind it. With begin_ 100, end_
  // 130 and bytesOffset_ 1000, 30 bytes are kept, bytesOffset_ becomes 1100 and the read starts at
  // 1130.
  const std::size_t kept = end_ - begin_;
  std::copy(block_.begin() + static_cast<std::ptrdiff_t>(begin_),
            block_.begin() + static_cast<std::ptrdiff_t>(end_), block_.begin());
  bytesOffset_ += static_cast<std::int64_t>(begin_);
  begin_ = 0;
  end_ = kept;
  const std::int64_t at = bytesOffset_ + static_cast<std::int64_t>(end_);
  const DosResult<std::size_t> read =
      dos_->read(handle_, at, std::span<char>(block_).subspan(end_));
  if (!read.ok()) {
    failure_ = read.error;
    allRead_ = true;
    // Drops the partial line, so that it is not taken for a whole one.
    end_ = begin_;
    return false;
  }
  if (read.value == 0) {
    allRead_ = true;
    return false;
  }
  end_ += read.value;
  return true;
}

// The text ends at textEnd and the line, with its end characters, at lineEnd; both are equal for a
// last line without an end. The result points to line_, which the next call overwrites, and its
// fields belong to this line only when the kind is quote.
const HistoryLine* HistoryReader::take(std::size_t textEnd, std::size_t lineEnd) {
  const std::int64_t start = bytesOffset_ + static_cast<std::int64_t>(begin_);
  line_.offset = longLineStart_.value_or(start);
  line_.length = bytesOffset_ + static_cast<std::int64_t>(lineEnd) - line_.offset;
  const std::size_t textLength = textEnd - begin_;
  line_.text = longLineStart_ ? std::string_view() : std::string_view(bytes_ + begin_, textLength);
  line_.ended = textEnd < lineEnd;
  const bool endMark =
      textLength == 0 && !longLineStart_ && textEnd < lineEnd && bytes_[textEnd] == ctrlZ;
  const std::int64_t textLast = bytesOffset_ + static_cast<std::int64_t>(textEnd);
  // The order of the cases matters: a line whose bytes were dropped has an empty text, so tooLong
  // must be tested before blank. Its length is measured by file offsets, which still count the
  // dropped bytes.
  if (line_.offset >= unfinishedStart_ && line_.offset < unfinishedEnd_) {
    line_.kind = HistoryLineKind::unfinished;
  } else if (endMark) {
    line_.kind = HistoryLineKind::endMark;
  } else if (textLast - line_.offset > static_cast<std::int64_t>(historyLineMost)) {
    line_.kind = HistoryLineKind::tooLong;
    line_.text = {};
  } else if (line_.text.empty()) {
    line_.kind = HistoryLineKind::blank;
  } else if (fields_ == Fields::notRead) {
    line_.kind = HistoryLineKind::unread;
  } else if (const std::optional<HistoryFields> fields = readHistoryFields(line_.text, thisYear_)) {
    line_.kind = HistoryLineKind::quote;
    line_.fields = *fields;
  } else {
    line_.kind = HistoryLineKind::notQuote;
  }
  longLineStart_.reset();
  begin_ = lineEnd;
  return &line_;
}

bool HistoryReader::holdsAt(std::int64_t offset, std::string_view text) {
  // One byte more than the text is compared, and it must end the line; otherwise "AB" would match
  // the start of "ABC".
  const std::size_t wanted = text.size() + 1;
  if (text.size() > historyLineMost || failure_ != noError) {
    return false;
  }
  std::string_view bytes;
  std::array<char, historyLineMost + 1> read{};
  const std::int64_t atHand = offset - bytesOffset_;
  if (atHand >= 0 && static_cast<std::size_t>(atHand) + wanted <= end_) {
    bytes = std::string_view(bytes_ + atHand, wanted);
  } else if (dos_ != nullptr && dos_->isOrdinary(handle_)) {
    std::size_t done = 0;
    // A read may give fewer bytes than asked for, so it goes on until all are there. They go into
    // a local array, which leaves the block and the place of next() as they were.
    while (done < wanted) {
      const DosResult<std::size_t> got =
          dos_->read(handle_, offset + static_cast<std::int64_t>(done),
                     std::span<char>(read.data() + done, wanted - done));
      if (!got.ok()) {
        failure_ = got.error;
        return false;
      }
      if (got.value == 0) {
        return false;
      }
      done += got.value;
    }
    bytes = std::string_view(read.data(), wanted);
  } else {
    return false;
  }
  return bytes.substr(0, text.size()) == text && endsLine(bytes.back());
}

const HistoryLine* HistoryReader::next() {
  if (failure_ != noError) {
    return nullptr;
  }
  std::size_t scan = begin_;
  for (;;) {
    const char* const found = std::find_if(bytes_ + scan, bytes_ + end_, endsLine);
    const std::size_t at = static_cast<std::size_t>(found - bytes_);
    if (at < end_) {
      if (*found != carriageReturn) {
        return take(at, at + 1);
      }
      // A carriage return at the end of the bytes at hand may be the first of two.
      if (at + 1 < end_) {
        return take(at, bytes_[at + 1] == lineFeed ? at + 2 : at + 1);
      }
      if (allRead_) {
        return take(at, at + 1);
      }
    } else if (allRead_) {
      // A last line without an end is still given, also when it is a long one whose bytes are all
      // dropped.
      return begin_ < end_ || longLineStart_ ? take(end_, end_) : nullptr;
    }
    // A line too long to be a history line keeps none of its bytes while its end is looked
    // for.
    if (!longLineStart_ && at - begin_ > historyLineMost) {
      longLineStart_ = bytesOffset_ + static_cast<std::int64_t>(begin_);
    }
    if (longLineStart_) {
      // Stops at a carriage return still waiting for its second byte, so that it is kept.
      begin_ = at;
    }
    const std::size_t scanned = at - begin_;
    if (!readMore()) {
      if (failure_ != noError) {
        return nullptr;
      }
      // The end of the file was reached; the next round sees allRead_ and finishes with what is
      // left.
      scan = begin_;
      continue;
    }
    // readMore() moved the line to the front, so the place is counted from its start: 30 bytes
    // already looked at are skipped, but a waiting carriage return is found again, now with the
    // byte after it.
    scan = begin_ + scanned;
  }
}

}  // namespace tkrx
