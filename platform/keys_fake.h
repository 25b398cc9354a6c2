#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/keys.h"
#include "platform/video.h"

namespace tkrx {

// One thing that happens at a key wait: a key is typed, or a poll finds no key
// while time goes on and perhaps Ctrl-Break is pressed.
struct WaitStep {
  static WaitStep key(KeyWord word, std::uint8_t shift = 0) { return {word, shift, 0, false}; }
  static WaitStep idle(std::uint32_t ticks) { return {0, 0, ticks, false, true}; }
  // Ctrl-Break is pressed while the ticks go by.
  static WaitStep idleWithBreak(std::uint32_t ticks) { return {0, 0, ticks, true, true}; }

  KeyWord word = 0;
  std::uint8_t shift = 0;
  std::uint32_t idleTicks = 0;
  bool pressBreak = false;
  bool isIdle = false;
};

// A keyboard that plays its steps and then types Esc for ever. It keeps a copy
// of the page at every key read, to show what the user saw at the wait.
class SteppedKeys final : public KeySource {
 public:
  SteppedKeys(const VideoPage& page, SteppingClock& clock, FakeBreaks& breaks)
      : page_(page), clock_(clock), breaks_(breaks) {}

  void play(std::vector<WaitStep> steps) { steps_.assign(steps.begin(), steps.end()); }

  bool keyWaiting(int milliseconds) override {
    // After the steps, Esc comes at every wait, but none is ever typed ahead.
    if (steps_.empty()) {
      return milliseconds > 0;
    }
    if (!steps_.front().isIdle) {
      return true;
    }
    const WaitStep step = steps_.front();
    steps_.pop_front();
    clock_.advance(step.idleTicks);
    if (step.pressBreak) {
      breaks_.press();
    }
    return false;
  }
  KeyWord readKeyWord() override {
    seen.push_back(page_);
    last_ = steps_.empty() ? WaitStep::key(escKeyWord) : steps_.front();
    if (!steps_.empty()) {
      steps_.pop_front();
    }
    return last_.word;
  }
  std::uint8_t shiftState() override { return last_.shift; }

  std::size_t stepsLeft() const { return steps_.size(); }

  // The page as it was at each key read.
  std::vector<VideoPage> seen;

 private:
  const VideoPage& page_;
  SteppingClock& clock_;
  FakeBreaks& breaks_;
  std::deque<WaitStep> steps_;
  WaitStep last_;
};

}  // namespace tkrx
