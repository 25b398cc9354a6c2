#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tkrx {

// The help file open for reading on the host. It is a data file beside the
// program, read by offsets; closed when the reader goes.
class HelpFileReader {
 public:
  // Nothing when the path names no readable regular file.
  static std::optional<HelpFileReader> open(const std::string& hostPath);

  HelpFileReader(HelpFileReader&& other) noexcept;
  HelpFileReader& operator=(HelpFileReader&& other) noexcept;
  HelpFileReader(const HelpFileReader&) = delete;
  HelpFileReader& operator=(const HelpFileReader&) = delete;
  ~HelpFileReader();

  // Fills the buffer from the offset on; the count of bytes read, short at the
  // end of the file or on a read error.
  std::size_t read(std::uint64_t offset, std::span<std::uint8_t> buffer);

 private:
  explicit HelpFileReader(int descriptor) : descriptor_(descriptor) {}

  int descriptor_ = -1;
};

}  // namespace tkrx
