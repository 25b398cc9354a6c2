#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tkrx {

// What a file that must not be there yet came to.
enum class NewFileOutcome { written, exists, failed };

struct NewFileResult {
  NewFileOutcome outcome = NewFileOutcome::written;
  // The host's reason when it failed.
  std::string reason;
};

// Makes the file at the host path and writes the bytes into it, never over a file that is there
// (made only if missing, in one step). A file it made and could not fill is taken away again:
// it holds nothing but this write's bytes.
NewFileResult writeNewFile(const std::string& path, std::string_view bytes);

}  // namespace tkrx
