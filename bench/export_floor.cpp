// What a careful C program does for tkrx --export=csv, as the yardstick of the export's time:
// reads the history in large blocks, keeps each distinct history line once in an arena with an
// open-addressing table of arena offsets, and writes the CSV lines through a 64 KiB buffer. It
// checks the fields as loosely as a quick tool would (a quoted ticker, five commas), so it is a
// floor, not a twin: the bench compares times, and the bytes with tkrx's where they agree.
//
//   tkrx_export_floor CHISTORY.TXT > history.csv
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t blockSize = 1 << 20;

std::string out;

void flush() {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t written = write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (written <= 0) {
      std::perror("write");
      _exit(2);
    }
    done += static_cast<std::size_t>(written);
  }
  out.clear();
}

std::uint64_t hashOf(std::string_view line) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : line) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  return hash;
}

class Seen {
 public:
  // True when the line is new, which it then keeps.
  bool add(std::string_view line) {
    if ((count_ + 1) * 10 > slots_.size() * 7) {
      grow();
    }
    const std::uint64_t hash = hashOf(line);
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) {
        starts_.push_back(arena_.size());
        slots_[at] = static_cast<std::uint32_t>(starts_.size());
        arena_.append(line);
        ++count_;
        return true;
      }
      if (lineAt(slot) == line) {
        return false;
      }
    }
  }

 private:
  std::string_view lineAt(std::uint32_t slot) const {
    const std::size_t start = starts_[slot - 1];
    const std::size_t end = slot < starts_.size() ? starts_[slot] : arena_.size();
    return std::string_view(arena_).substr(start, end - start);
  }
  void grow() {
    std::vector<std::uint32_t> old(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    old.swap(slots_);
    for (const std::uint32_t slot : old) {
      if (slot != 0) {
        std::size_t at = hashOf(lineAt(slot)) & (slots_.size() - 1);
        while (slots_[at] != 0) {
          at = (at + 1) & (slots_.size() - 1);
        }
        slots_[at] = slot;
      }
    }
  }

  std::vector<std::uint32_t> slots_;
  std::vector<std::size_t> starts_;
  std::string arena_;
  std::size_t count_ = 0;
};

void exportLine(std::string_view line, Seen& seen) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  std::string_view fields[6];
  std::string_view rest = line;
  for (int n = 5; n > 0; --n) {
    const std::size_t comma = rest.rfind(',');
    if (comma == std::string_view::npos) {
      return;
    }
    fields[n] = rest.substr(comma + 1);
    rest = rest.substr(0, comma);
  }
  if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"' || fields[2].size() != 8 ||
      !seen.add(line)) {
    return;
  }
  const std::string_view date = fields[2];
  const int year = (date[6] - '0') * 10 + (date[7] - '0');
  char iso[11];
  std::snprintf(iso, sizeof iso, "%04d-%.2s-%.2s", year > 27 ? 1900 + year : 2000 + year,
                date.data(), date.data() + 3);
  out.append(iso, 10).append(",").append(rest).append(",").append(fields[1]);
  out.append(",").append(fields[3]).append(",").append(fields[4]).append(",");
  out.append(fields[5]).append("\n");
  if (out.size() >= 64 * 1024) {
    flush();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tkrx_export_floor CHISTORY.TXT\n", stderr);
    return 2;
  }
  const int file = open(argv[1], O_RDONLY);
  if (file < 0) {
    std::perror(argv[1]);
    return 2;
  }
  Seen seen;
  out.append("date,ticker,last,high,low,volume\n");
  std::vector<char> block(blockSize);
  std::string carried;
  for (;;) {
    const ssize_t count = read(file, block.data(), block.size());
    if (count < 0) {
      std::perror("read");
      return 2;
    }
    if (count == 0) {
      break;
    }
    std::string_view bytes(block.data(), static_cast<std::size_t>(count));
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
      if (carried.empty()) {
        exportLine(bytes.substr(0, end), seen);
      } else {
        carried.append(bytes.substr(0, end));
        exportLine(carried, seen);
        carried.clear();
      }
      bytes.remove_prefix(end + 1);
    }
    carried.append(bytes);
  }
  exportLine(carried, seen);
  flush();
  return 0;
}
