#include "platform/headless_keys.h"

namespace tkrx {

bool HeadlessKeys::keyWaiting(int) {
  return true;
}

KeyWord HeadlessKeys::readKeyWord() {
  return escKeyWord;
}

std::uint8_t HeadlessKeys::shiftState() {
  return 0;
}

}  // namespace tkrx
