#pragma once

namespace tkrx {

// The lines the program has appended but not yet handed to the host: they must be on disk
// whenever a person can look.
class PendingWrites {
 public:
  virtual ~PendingWrites() = default;

  virtual void writeAll() = 0;
};

}  // namespace tkrx
