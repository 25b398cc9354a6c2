#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/keys.h"
#include "platform/script_end_test_support.h"
#include "platform/video.h"

namespace tkrx {

struct ScriptedKey {
  KeyWord word = 0;
  std::uint8_t shiftState = 0;
};

// A keyboard that types a list of keys, each waiting at once. Once they are used up nothing is
// typed ahead, and a wait for one more key ends the test: its script foresaw none.
class ScriptedKeys final : public KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}

  bool keyWaiting(int milliseconds) override {
    if (next_ < keys_.size()) {
      return true;
    }
    if (milliseconds > 0) {
      throwScriptRanOut("ScriptedKeys", "a wait for a key after " + scriptedKeys());
    }
    return false;
  }
  KeyWord readKeyWord() override {
    if (next_ == keys_.size()) {
      throwScriptRanOut("ScriptedKeys", "a key after " + scriptedKeys());
    }
    last_ = keys_[next_++];
    return last_.word;
  }
  std::uint8_t shiftState() override { return last_.shiftState; }

 private:
  std::string scriptedKeys() const {
    return "the " + std::to_string(keys_.size()) + (keys_.size() == 1 ? " key" : " keys") +
           " of the script";
  }

  std::vector<ScriptedKey> keys_;
  std::size_t next_ = 0;
  ScriptedKey last_;
};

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

// A keyboard that plays its steps, keeping a copy of the page at every key read to show what
// the user saw at the wait. Once the steps are used up nothing is typed ahead, and a wait for
// one more key ends the test, so the copies stay as few as the steps.
class SteppedKeys final : public KeySource {
 public:
  SteppedKeys(const VideoPage& page, SteppingClock& clock, FakeBreaks& breaks)
      : page_(page), clock_(clock), breaks_(breaks) {}

  void play(std::vector<WaitStep> steps) {
    steps_.assign(steps.begin(), steps.end());
    played_ = 0;
  }

  bool keyWaiting(int milliseconds) override {
    if (steps_.empty()) {
      if (milliseconds > 0) {
        throwScriptRanOut("SteppedKeys", "a wait for a key after " + playedSteps());
      }
      return false;
    }
    if (!steps_.front().isIdle) {
      return true;
    }
    const WaitStep step = takeStep();
    clock_.advance(step.idleTicks);
    if (step.pressBreak) {
      breaks_.press();
    }
    return false;
  }
  KeyWord readKeyWord() override {
    if (steps_.empty()) {
      throwScriptRanOut("SteppedKeys", "a key after " + playedSteps());
    }
    seen.push_back(page_);
    last_ = takeStep();
    return last_.word;
  }
  std::uint8_t shiftState() override { return last_.shift; }

  std::size_t stepsLeft() const { return steps_.size(); }

  // The page as it was at each key read.
  std::vector<VideoPage> seen;

 private:
  std::string playedSteps() const {
    return std::to_string(played_) + (played_ == 1 ? " step" : " steps");
  }
  WaitStep takeStep() {
    const WaitStep step = steps_.front();
    steps_.pop_front();
    ++played_;
    return step;
  }

  const VideoPage& page_;
  SteppingClock& clock_;
  FakeBreaks& breaks_;
  std::deque<WaitStep> steps_;
  std::size_t played_ = 0;
  WaitStep last_;
};

}  // namespace tkrx
