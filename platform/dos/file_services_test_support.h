/*
 * Moves the whole process into a fresh directory, so that code under test can use bare file names.
 * Since the current directory is shared by the process, nested instances must end in the reverse
 * order of their making.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tkrx {

// For tests: a new temporary directory, the current directory while it lives, then removed.
class TestDirectory {
 public:
  TestDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tkrx-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern must be writable and then holds the real
    // name.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no temporary directory");
    }
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TestDirectory() {
    // Left before it is removed, so that the process never stands in a deleted directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, std::string_view bytes) const {
    // The unnamed stream closes at the end of this statement, so the bytes can be read back at
    // once; earlier contents are replaced.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

  std::string read(const std::string& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace tkrx
