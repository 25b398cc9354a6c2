#pragma once

#include "platform/speaker.h"

namespace tkrx {

// A speaker that counts its rings.
class CountingSpeaker final : public Speaker {
 public:
  void ring() override { ++rings; }
  int rings = 0;
};

}  // namespace tkrx
