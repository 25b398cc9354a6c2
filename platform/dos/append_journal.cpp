#include "platform/dos/append_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <utility>

namespace tkrx {
namespace {

constexpr int numberDigits = 19;

template <typename Call>
auto uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) {
    result = call();
  }
  return result;
}

std::optional<std::int64_t> numberAt(std::string_view digits) {
  std::int64_t number = 0;
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (read.ec != std::errc() || read.ptr != digits.data() + digits.size() || number < 0) {
    return std::nullopt;
  }
  return number;
}

std::optional<AppendRecord> parsedRecord(std::string_view text) {
  if (text.size() != journalRecordLength || text[numberDigits] != ' ' || text.back() != '\n') {
    return std::nullopt;
  }
  const std::optional<std::int64_t> start = numberAt(text.substr(0, numberDigits));
  const std::optional<std::int64_t> count = numberAt(text.substr(numberDigits + 1, numberDigits));
  if (!start || !count || *count == 0) {
    return std::nullopt;
  }
  return AppendRecord{*start, *count};
}

// The number in exactly numberDigits digits, zeros before it.
char* writeNumber(char* out, std::int64_t number) {
  char digits[numberDigits];
  const char* const end = std::to_chars(digits, digits + numberDigits, number).ptr;
  const std::size_t length = static_cast<std::size_t>(end - digits);
  out = std::fill_n(out, numberDigits - length, '0');
  return std::copy(static_cast<const char*>(digits), end, out);
}

}  // namespace

AppendJournal::~AppendJournal() {
  if (handle_ >= 0) {
    ::close(handle_);
  }
}

void AppendJournal::name(std::string path) {
  path_ = std::move(path);
}

int AppendJournal::open(Missing missing) {
  if (handle_ >= 0) {
    return 0;
  }
  const int flags = O_RDWR | O_CLOEXEC | (missing == Missing::made ? O_CREAT : 0);
  handle_ = uninterrupted([&] { return ::open(path_.c_str(), flags, 0666); });
  return handle_ < 0 ? errno : 0;
}

JournalRead AppendJournal::read() {
  if (const int error = open(Missing::leftMissing); error != 0) {
    return {std::nullopt, error == ENOENT ? 0 : error};
  }
  char text[journalRecordLength + 1];
  const ssize_t count = uninterrupted([&] { return ::pread(handle_, text, sizeof text, 0); });
  if (count < 0) {
    return {std::nullopt, errno};
  }
  return {parsedRecord(std::string_view(text, static_cast<std::size_t>(count))), 0};
}

int AppendJournal::write(const AppendRecord& record) {
  if (const int error = open(Missing::made); error != 0) {
    return error;
  }
  char text[journalRecordLength];
  char* end = writeNumber(text, record.start);
  *end++ = ' ';
  end = writeNumber(end, record.count);
  *end = '\n';
  const ssize_t written =
      uninterrupted([&] { return ::pwrite(handle_, text, journalRecordLength, 0); });
  if (written < 0) {
    return errno;
  }
  return static_cast<std::size_t>(written) == journalRecordLength ? 0 : ENOSPC;
}

std::optional<std::int64_t> rollBackLength(const AppendRecord& record, std::int64_t size) {
  if (size > record.start && size < record.start + record.count) {
    return record.start;
  }
  return std::nullopt;
}

}  // namespace tkrx
