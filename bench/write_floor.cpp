// The floor under a conversion: writes the lines of finished output files again, line i of
// every file in turn as a conversion appends them, each file through a 64 KiB buffer of its
// own that goes out in one write(2) of whole lines. The files are read into memory first;
// only the writing is timed, and its seconds are printed.
//
//   tkrx_write_floor TARGET_DIRECTORY SOURCE_FILE...
//
// Each source file is written to the target directory under its own name; a file named
// CHISTORY.TXT is opened for appending, as the history is.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t bufferSize = 64 * 1024;
constexpr std::string_view historyName = "CHISTORY.TXT";

std::string readWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

class Output {
 public:
  Output(const std::string& path, bool appending)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | (appending ? O_APPEND : O_TRUNC), 0644)),
        buffer_(new char[bufferSize]) {}
  ~Output() {
    flush();
    ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

  void append(std::string_view line) {
    if (used_ + line.size() > bufferSize) {
      flush();
    }
    std::copy(line.begin(), line.end(), buffer_.get() + used_);
    used_ += line.size();
  }

 private:
  void flush() {
    if (used_ > 0 && ::write(fd_, buffer_.get(), used_) != static_cast<ssize_t>(used_)) {
      std::perror("write");
    }
    used_ = 0;
  }

  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// The next CR LF line of a text, taken off its front.
std::string_view takeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
  const std::string_view line = text.substr(0, length);
  text.remove_prefix(length);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: tkrx_write_floor TARGET_DIRECTORY SOURCE_FILE...\n", stderr);
    return 2;
  }
  std::vector<std::string> contents;
  for (int i = 2; i < argc; ++i) {
    contents.push_back(readWhole(argv[i]));
  }
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::unique_ptr<Output>> outputs;
    std::vector<std::string_view> left;
    for (int i = 2; i < argc; ++i) {
      const std::string_view name = baseName(argv[i]);
      outputs.push_back(std::make_unique<Output>(std::string(argv[1]) + "/" + std::string(name),
                                                 name == historyName));
      if (!outputs.back()->ok()) {
        std::perror(argv[i]);
        return 1;
      }
      left.push_back(contents[static_cast<std::size_t>(i - 2)]);
    }
    for (bool more = true; more;) {
      more = false;
      for (std::size_t n = 0; n < outputs.size(); ++n) {
        if (!left[n].empty()) {
          outputs[n]->append(takeLine(left[n]));
          more = true;
        }
      }
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.6f\n", elapsed.count());
  return 0;
}
