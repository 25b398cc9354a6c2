/*
 * Writes, reads and removes the one-line record, and works out from it where a file is cut back.
 * Host errors are returned as errno values, with 0 for success; a text that does not parse is no
 * error but a missing record. No lock is taken here.
 */
#include "platform/append_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

namespace tkrx {
namespace {

// Longer than any record: two numbers of 19 digits, a blank and a line feed.
constexpr std::size_t journalRoom = 64;

// The line feed is written last, so its presence marks a whole record: without this test, "9292000
// 655" left of "9292000 65535" would pass with a wrong count. from_chars refuses leading blanks
// but takes a minus sign, hence the check for negatives.
std::optional<AppendRecord> parsedRecord(std::string_view text) {
  if (text.empty() || text.back() != '\n') {
    return std::nullopt;
  }
  AppendRecord record;
  const char* const end = text.data() + text.size() - 1;
  const auto start = std::from_chars(text.data(), end, record.start);
  if (start.ec != std::errc() || start.ptr == end || *start.ptr != ' ') {
    return std::nullopt;
  }
  const auto count = std::from_chars(start.ptr + 1, end, record.count);
  if (count.ec != std::errc() || count.ptr != end || record.start < 0 || record.count < 0) {
    return std::nullopt;
  }
  return record;
}

template <typename Call>
auto uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) {
    result = call();
  }
  return result;
}

}  // namespace

JournalRead readJournal(const std::string& path) {
  const int handle = uninterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (handle < 0) {
    return {false, std::nullopt, errno == ENOENT ? 0 : errno};
  }
  char text[journalRoom];
  const ssize_t count = uninterrupted([&] { return ::read(handle, text, sizeof text); });
  // Saved before close, which may change errno.
  const int readError = count < 0 ? errno : 0;
  ::close(handle);
  if (readError != 0) {
    return {true, std::nullopt, readError};
  }
  return {true, parsedRecord(std::string_view(text, static_cast<std::size_t>(count))), 0};
}

int writeJournal(const std::string& path, const AppendRecord& record) {
  char text[journalRoom];
  char* end = std::to_chars(text, text + sizeof text, record.start).ptr;
  *end++ = ' ';
  end = std::to_chars(end, text + sizeof text, record.count).ptr;
  *end++ = '\n';
  // O_TRUNC empties an old journal first; a kill before the write leaves an empty text, which
  // reads as no record.
  const int handle = uninterrupted(
      [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
  if (handle < 0) {
    return errno;
  }
  const std::size_t length = static_cast<std::size_t>(end - text);
  const ssize_t written = uninterrupted([&] { return ::write(handle, text, length); });
  // A short write sets no errno, so it is reported as a full disk.
  const int error = written < 0 ? errno : static_cast<std::size_t>(written) < length ? ENOSPC : 0;
  if (::close(handle) != 0 && error == 0) {
    return errno;
  }
  return error;
}

int removeJournal(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return errno;
  }
  return 0;
}

std::optional<std::int64_t> rollBackLength(const AppendRecord& record, std::int64_t size) {
  if (size > record.start && size < record.start + record.count) {
    return record.start;
  }
  return std::nullopt;
}

}  // namespace tkrx
