#include "files/look_back.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace tkrx {
namespace {

constexpr std::int64_t lookBackBlock = 64 * 1024;

std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line;
}

// Whether the file holds all of its bytes from offset into the block.
bool readFully(DosFileSystem& dos, int handle, std::int64_t offset, std::span<char> block) {
  std::size_t done = 0;
  while (done < block.size()) {
    const DosResult<std::size_t> read =
        dos.read(handle, offset + static_cast<std::int64_t>(done), block.subspan(done));
    if (!read.ok() || read.value == 0) {
      return false;
    }
    done += read.value;
  }
  return true;
}

}  // namespace

std::unordered_set<std::string> lastLines(DosFileSystem& dos, int handle, std::int64_t size,
                                          const LineOrder& order,
                                          std::optional<std::int64_t> earliest) {
  std::unordered_set<std::string> lines;
  // The bytes after the earliest line feed read so far: the end of a line whose start is not.
  std::string rest;
  std::vector<char> block;
  for (std::int64_t offset = size; offset > 0;) {
    const std::int64_t length = std::min(lookBackBlock, offset);
    offset -= length;
    block.resize(static_cast<std::size_t>(length));
    if (!readFully(dos, handle, offset, block)) {
      break;
    }
    std::string bytes(block.begin(), block.end());
    bytes += rest;
    // Whole lines follow the first line feed; before it, at the file's start, one more.
    const std::size_t firstEnd = bytes.find('\n');
    const std::size_t wholeFrom =
        offset == 0 ? 0 : (firstEnd == std::string::npos ? bytes.size() : firstEnd + 1);
    std::string_view whole(bytes);
    whole.remove_prefix(wholeFrom);
    while (!whole.empty()) {
      // The last line: from after the line feed before it (the one that ends it left out).
      std::string_view body = whole;
      if (body.back() == '\n') {
        body.remove_suffix(1);
      }
      const std::size_t start =
          body.rfind('\n') == std::string_view::npos ? 0 : body.rfind('\n') + 1;
      const std::string_view line = withoutLineEnd(body.substr(start));
      lines.emplace(line);
      const std::optional<std::int64_t> key = order.keyOf(line);
      if (earliest && key && *key < *earliest) {
        return lines;
      }
      whole = whole.substr(0, start);
    }
    rest = bytes.substr(0, wholeFrom);
  }
  return lines;
}

}  // namespace tkrx
