#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/dos/file_services.h"

namespace tkrx {

// The help file open through the DOS file services, read by offsets; closed
// when the reader goes.
class HelpFileReader {
 public:
  // Nothing when the DOS name cannot be opened (no such file, a directory).
  static std::optional<HelpFileReader> open(DosFileSystem& dos, std::string_view dosName);

  HelpFileReader(HelpFileReader&& other) noexcept;
  HelpFileReader& operator=(HelpFileReader&& other) noexcept;
  HelpFileReader(const HelpFileReader&) = delete;
  HelpFileReader& operator=(const HelpFileReader&) = delete;
  ~HelpFileReader();

  // Fills the buffer from the offset on; the count of bytes read, short at the
  // end of the file or on a read error.
  std::size_t read(std::uint64_t offset, std::span<std::uint8_t> buffer);

 private:
  HelpFileReader(DosFileSystem& dos, int handle) : dos_(&dos), handle_(handle) {}

  DosFileSystem* dos_;
  int handle_ = -1;
};

}  // namespace tkrx
