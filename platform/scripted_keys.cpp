/*
 * Plays the listed keys in order, then Esc, keeping the last one read for its shift state.
 */
#include "platform/scripted_keys.h"

namespace tkrx {
namespace {

constexpr ScriptedKey escKeyStroke{escKeyWord, 0};

}  // namespace

bool ScriptedKeys::keyWaiting(int) {
  return true;
}

KeyWord ScriptedKeys::readKeyWord() {
  last_ = next_ < keys_.size() ? keys_[next_++] : escKeyStroke;
  return last_.word;
}

std::uint8_t ScriptedKeys::shiftState() {
  return last_.shiftState;
}

}  // namespace tkrx
