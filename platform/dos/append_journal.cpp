/*
 * Builds, stores and reads back the record of an append under way, so that a file cut short can be
 * recognised later. appendRecordOf runs the append's bytes through one ByteCheck and notes its
 * value at each granule boundary; journalText turns the record into text of a fixed length, which
 * AppendJournal::write puts at offset 0. On the way back parsedJournal takes the text only in the
 * exact form journalText gives it, and isTornRemainder holds the record against the file's own
 * bytes. AppendJournal keeps one handle and the journal's length between calls, while readJournal
 * opens and closes a handle of its own.
 */
#include "platform/dos/append_journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace tkrx {
namespace {

// Odd, so multiplying by it modulo 2^64 never maps two different words to one.
constexpr std::uint64_t checkPrime = 0x100000001b3ULL;

constexpr int numberDigits = 16;
constexpr int endsDigits = 8;
// DEVICE INODE START COUNT CHECK ENDS and the line feed.
constexpr std::size_t headLength = 5 * (numberDigits + 1) + endsDigits + 1;
// SIZE CHECK and the line feed.
constexpr std::size_t tornEndLength = 2 * (numberDigits + 1);
// An append has a torn end at each granule boundary inside it, and one more for a write that a
// full disk cut short.
constexpr std::int64_t tornEndsMost = journaledAppendMost / tearGranule + 2;
// A head of 94 bytes and 18 end lines of 34 make 706. The 18 is 65538 / 4096 + 2; the longest
// append, started at 4095, ends at 69633 and has 17 boundaries inside it.
constexpr std::size_t journalLength = headLength + tornEndsMost * tornEndLength;

// One handle serves both reading and writing, hence O_RDWR even when read comes first. O_CREAT is
// left out here, as only a write may make the file.
constexpr int journalFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

template <typename Call>
auto uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) {
    result = call();
  }
  return result;
}

// The number must fit in its digits, or the count of zeros put before it would wrap round. With 16
// digits 4000 becomes "0000000000000fa0".
void appendNumber(std::string& text, std::uint64_t number, int digits, char after) {
  char hex[numberDigits];
  const char* const end = std::to_chars(hex, hex + numberDigits, number, 16).ptr;
  const std::size_t length = static_cast<std::size_t>(end - hex);
  text.append(static_cast<std::size_t>(digits) - length, '0');
  text.append(static_cast<const char*>(hex), length);
  text += after;
}

// Reads fields of exactly `digits` hexadecimal digits, each followed by its separator.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // A field that fails is not consumed, so the next call starts at the same place; the caller has
  // to check every result before it uses one.
  std::optional<std::uint64_t> number(int digits, char after) {
    const std::size_t length = static_cast<std::size_t>(digits);
    if (text_.size() < length + 1 || text_[length] != after) {
      return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* const first = text_.data();
    const auto read = std::from_chars(first, first + length, value, 16);
    // Lower-case digits only, as written: one record has one text.
    const bool upperCase =
        std::any_of(first, first + length, [](char c) { return c >= 'A' && c <= 'F'; });
    // from_chars stops without an error at the first character that is no digit, so the end it
    // reached is compared too.
    if (read.ec != std::errc() || read.ptr != first + length || upperCase) {
      return std::nullopt;
    }
    text_.remove_prefix(length + 1);
    return value;
  }

 private:
  std::string_view text_;
};

// What the journal open at the handle says, and how many bytes it holds (journalLength + 1 for
// any more).
JournalRead readOpenJournal(HostFileCalls& calls, int handle, std::int64_t& length);

std::optional<std::int64_t> fileOffset(std::optional<std::uint64_t> number) {
  // Past the signed range the cast would give a negative offset: ffffffffffffffff would become -1.
  if (!number || *number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(*number);
}

}  // namespace

void ByteCheck::mixBlock(const char* block) {
  for (std::size_t lane = 0; lane < 4; ++lane) {
    std::uint64_t word = 0;
    // Copied, as the block may lie at any address in the caller's bytes. The word takes the host's
    // byte order, and so does the check.
    std::memcpy(&word, block + lane * sizeof word, sizeof word);
    lanes_[lane] = (lanes_[lane] ^ word) * checkPrime;
  }
}

ByteCheck& ByteCheck::add(std::string_view bytes) {
  // An empty view may hold a null pointer, which memcpy must not get even for no bytes.
  if (bytes.empty()) {
    return *this;
  }
  // Bytes left from the last call come first, or the check would depend on how the bytes were cut
  // up. After 20 bytes, 20 more give 12 to fill the block and leave 8 for the next.
  if (blockUsed_ > 0) {
    const std::size_t taken = std::min(bytes.size(), blockLength - blockUsed_);
    std::memcpy(block_ + blockUsed_, bytes.data(), taken);
    blockUsed_ += taken;
    bytes.remove_prefix(taken);
    if (blockUsed_ < blockLength) {
      return *this;
    }
    mixBlock(block_);
    blockUsed_ = 0;
  }
  // The hot loop: a block of four words at a time.
  for (; bytes.size() >= blockLength; bytes.remove_prefix(blockLength)) {
    mixBlock(bytes.data());
  }
  if (!bytes.empty()) {
    std::memcpy(block_, bytes.data(), bytes.size());
  }
  // Below blockLength on every return, which value relies on for its copy.
  blockUsed_ = bytes.size();
  return *this;
}

// Changes no state, so appendRecordOf can take the check at a boundary and go on adding to the
// same ByteCheck.
std::uint64_t ByteCheck::value() const {
  std::uint64_t check = 0;
  for (const std::uint64_t lane : lanes_) {
    check = (check ^ lane) * checkPrime;
    check ^= check >> 29;
  }
  // The last bytes, a word at a time, and their count, so that "a" and "a\0" differ.
  char last[blockLength] = {};
  // block_ may still hold older bytes past blockUsed_; the copy has zeros there, so that they
  // don't reach the check.
  std::memcpy(last, block_, blockUsed_);
  for (std::size_t at = 0; at < blockUsed_; at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, last + at, sizeof word);
    check = (check ^ word) * checkPrime;
    check ^= check >> 29;
  }
  check = (check ^ blockUsed_) * checkPrime;
  return check ^ (check >> 32);
}

AppendRecord appendRecordOf(std::uint64_t device, std::uint64_t inode, std::int64_t start,
                            std::string_view before, std::span<const std::string_view> parts) {
  AppendRecord record;
  record.device = device;
  record.inode = inode;
  record.start = start;
  // At most the last 16 bytes: the caller may pass more, and a file shorter than that gives all it
  // has.
  record.checkBefore =
      byteCheck(before.substr(before.size() - std::min(before.size(), checkedBytesBefore)));
  for (const std::string_view part : parts) {
    record.count += static_cast<std::int64_t>(part.size());
  }
  const std::int64_t end = start + record.count;
  ByteCheck check;
  std::int64_t at = start;
  for (std::string_view part : parts) {
    // Starting at 4000 with parts of 2 and 9000 bytes, the steps are 2, 94, 4096, 4096 and 714,
    // and the ends are noted at 4096, 8192 and 12288.
    while (!part.empty()) {
      // Up to the next granule boundary of the file.
      const std::int64_t room = tearGranule - at % tearGranule;
      const std::size_t step = std::min(part.size(), static_cast<std::size_t>(room));
      check.add(part.substr(0, step));
      part.remove_prefix(step);
      at += static_cast<std::int64_t>(step);
      // The append's own end is left out even on a boundary, as a file of that size holds the
      // whole append.
      if (at % tearGranule == 0 && at < end) {
        record.tornEnds.push_back({at, check.value()});
      }
    }
  }
  return record;
}

std::string journalText(const AppendRecord& record) {
  std::string text;
  text.reserve(journalLength);
  appendNumber(text, record.device, numberDigits, ' ');
  appendNumber(text, record.inode, numberDigits, ' ');
  appendNumber(text, static_cast<std::uint64_t>(record.start), numberDigits, ' ');
  appendNumber(text, static_cast<std::uint64_t>(record.count), numberDigits, ' ');
  appendNumber(text, record.checkBefore, numberDigits, ' ');
  appendNumber(text, record.tornEnds.size(), endsDigits, '\n');
  for (const TornEnd& end : record.tornEnds) {
    appendNumber(text, static_cast<std::uint64_t>(end.size), numberDigits, ' ');
    appendNumber(text, end.check, numberDigits, '\n');
  }
  // Filled up with zeros, so that a record with few ends, written over one with many, leaves none
  // of the old ones behind.
  while (text.size() < journalLength) {
    appendNumber(text, 0, numberDigits, ' ');
    appendNumber(text, 0, numberDigits, '\n');
  }
  return text;
}

std::optional<AppendRecord> parsedJournal(std::string_view text) {
  if (text.size() != journalLength) {
    return std::nullopt;
  }
  FieldReader fields(text);
  const std::optional<std::uint64_t> device = fields.number(numberDigits, ' ');
  const std::optional<std::uint64_t> inode = fields.number(numberDigits, ' ');
  const std::optional<std::int64_t> start = fileOffset(fields.number(numberDigits, ' '));
  const std::optional<std::int64_t> count = fileOffset(fields.number(numberDigits, ' '));
  const std::optional<std::uint64_t> checkBefore = fields.number(numberDigits, ' ');
  const std::optional<std::uint64_t> ends = fields.number(endsDigits, '\n');
  // The count is held to its limit first, and start + count is then known to fit, so the sums
  // below can't overflow. The limit on the ends keeps the lines read inside the text.
  if (!device || !inode || !start || !count || !checkBefore || !ends ||
      *count > journaledAppendMost || *start > std::numeric_limits<std::int64_t>::max() - *count ||
      *ends > static_cast<std::uint64_t>(tornEndsMost)) {
    return std::nullopt;
  }
  AppendRecord record{*device, *inode, *start, *count, *checkBefore, {}};
  const std::string unused = journalText({}).substr(headLength, tornEndLength);
  // With no bytes to add, any other field that is not zero makes the text no record, so the whole
  // of it is compared.
  if (*count == 0) {
    // Cleared: zeros and no end, as written.
    return text == journalText({}) ? std::optional(record) : std::nullopt;
  }
  for (std::uint64_t n = 0; n < *ends; ++n) {
    const std::optional<std::int64_t> size = fileOffset(fields.number(numberDigits, ' '));
    const std::optional<std::uint64_t> check = fields.number(numberDigits, '\n');
    // Each end must lie past the one before, the first past the start, and all before the append's
    // end. For start 100 and count 5000, 4096 passes and 5100 does not.
    const std::int64_t after = record.tornEnds.empty() ? *start : record.tornEnds.back().size;
    if (!size || !check || *size <= after || *size >= *start + *count) {
      return std::nullopt;
    }
    record.tornEnds.push_back({*size, *check});
  }
  // The lines after the ends are those of zeros, as written.
  for (std::size_t at = headLength + *ends * tornEndLength; at < text.size(); at += tornEndLength) {
    if (text.substr(at, tornEndLength) != unused) {
      return std::nullopt;
    }
  }
  return record;
}

bool mayBeTornRemainder(const AppendRecord& record, std::uint64_t device, std::uint64_t inode,
                        std::int64_t size) {
  return record.count > 0 && record.device == device && record.inode == inode &&
         std::ranges::find(record.tornEnds, size, &TornEnd::size) != record.tornEnds.end();
}

bool isTornRemainder(const AppendRecord& record, std::uint64_t device, std::uint64_t inode,
                     std::int64_t size, std::string_view before, std::string_view after) {
  // The lengths are compared as well as the checks: a start of 10 needs exactly 10 bytes before
  // it, a start of 4000 needs 16.
  if (!mayBeTornRemainder(record, device, inode, size) ||
      static_cast<std::int64_t>(after.size()) != size - record.start ||
      before.size() != std::min<std::size_t>(checkedBytesBefore, record.start)) {
    return false;
  }
  // A remainder of whole lines leaves no fragment: it is kept.
  if (after.empty() || after.back() == '\n') {
    return false;
  }
  // The search can't fail here, since mayBeTornRemainder has already found this size among the
  // ends.
  const TornEnd& end = *std::ranges::find(record.tornEnds, size, &TornEnd::size);
  return byteCheck(before) == record.checkBefore && byteCheck(after) == end.check;
}

namespace {

JournalRead readOpenJournal(HostFileCalls& calls, int handle, std::int64_t& length) {
  // One byte more than a journal holds, so that a longer file reads as 707 bytes and is refused by
  // its length.
  std::string text(journalLength + 1, '\0');
  const ssize_t count =
      uninterrupted([&] { return calls.pread(handle, text.data(), text.size(), 0); });
  if (count < 0) {
    return {std::nullopt, errno};
  }
  text.resize(static_cast<std::size_t>(count));
  // Left as it was when the read fails. The count stops at 707, which is enough for write to see
  // that the file has to be cut.
  length = static_cast<std::int64_t>(text.size());
  return {parsedJournal(text), 0};
}

// Opens the journal at the path, never through a link and never waiting (a named pipe): 0 and
// the handle of an ordinary file, ENOTSUP for anything else, or the host's error number.
int openJournal(HostFileCalls& calls, const std::string& path, int flags, int& handle,
                std::int64_t& length) {
  handle = uninterrupted([&] { return calls.open(path.c_str(), flags, 0666); });
  if (handle < 0) {
    // A link is never followed, and a directory is no journal either.
    return errno == ELOOP || errno == EISDIR ? ENOTSUP : errno;
  }
  struct stat status {};
  if (calls.fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int error = S_ISREG(status.st_mode) ? errno : ENOTSUP;
    calls.close(handle);
    // The handle is the caller's own variable: -1 keeps AppendJournal from using or closing it
    // again, and lets the next call try anew.
    handle = -1;
    return error;
  }
  length = status.st_size;
  return 0;
}

}  // namespace

JournalRead readJournal(HostFileCalls& calls, const std::string& path) {
  int handle = -1;
  std::int64_t length = 0;
  if (const int error =
          openJournal(calls, path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, handle, length);
      error != 0) {
    // No journal means that no append was recorded, so it reads as a cleared record and not as an
    // error.
    return {error == ENOENT ? std::optional(AppendRecord{}) : std::nullopt,
            error == ENOENT ? 0 : error};
  }
  const JournalRead read = readOpenJournal(calls, handle, length);
  calls.close(handle);
  return read;
}

AppendJournal::~AppendJournal() {
  if (handle_ >= 0) {
    // A destructor is given no calls, so it makes a HostFileCalls of its own for the close.
    HostFileCalls().close(handle_);
  }
}

// Has to come before the first read or write: once a handle is open, open no longer looks at the
// path.
void AppendJournal::name(std::string path) {
  path_ = std::move(path);
}

int AppendJournal::open(HostFileCalls& calls, Missing missing) {
  if (handle_ >= 0) {
    return 0;
  }
  // A failure leaves handle_ at -1, so a read that found no file doesn't stop a later write from
  // making it.
  return openJournal(calls, path_, journalFlags | (missing == Missing::made ? O_CREAT : 0), handle_,
                     length_);
}

JournalRead AppendJournal::read(HostFileCalls& calls) {
  if (const int error = open(calls, Missing::leftMissing); error != 0) {
    return {error == ENOENT ? std::optional(AppendRecord{}) : std::nullopt,
            error == ENOENT ? 0 : error};
  }
  // What this run writes next replaces all of it.
  return readOpenJournal(calls, handle_, length_);
}

int AppendJournal::write(HostFileCalls& calls, const AppendRecord& record) {
  if (const int error = open(calls, Missing::made); error != 0) {
    return error;
  }
  const std::string text = journalText(record);
  const ssize_t written =
      uninterrupted([&] { return calls.pwrite(handle_, text.data(), text.size(), 0); });
  if (written < 0) {
    return errno;
  }
  // A short write sets no errno, so the error is chosen here. length_ keeps its old value, and the
  // next write still knows what there may be to cut.
  if (static_cast<std::size_t>(written) != text.size()) {
    return ENOSPC;
  }
  // A shorter record than the one before cuts what is left of that one.
  const auto length = static_cast<std::int64_t>(text.size());
  // A journal of 5000 bytes is cut to 706, since parsedJournal would refuse the record with old
  // bytes behind it. If the cut fails, length_ stays long and the next write tries again.
  if (length_ > length && uninterrupted([&] { return calls.ftruncate(handle_, length); }) != 0) {
    return errno;
  }
  length_ = length;
  return 0;
}

}  // namespace tkrx
