#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace tkrx {

struct ScriptedKey {
  KeyWord word = 0;
  std::uint8_t shiftState = 0;
};

// A keyboard that types a list of keys, each waiting at once, and then Esc for
// ever: the keyboard of tests, and of a headless run, where every wait ends as
// if Esc had been pressed.
class ScriptedKeys final : public KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}

  bool keyWaiting(int milliseconds) override;
  KeyWord readKeyWord() override;
  std::uint8_t shiftState() override;

 private:
  std::vector<ScriptedKey> keys_;
  std::size_t next_ = 0;
  ScriptedKey last_;
};

}  // namespace tkrx
