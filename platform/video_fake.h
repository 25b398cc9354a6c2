#pragma once

#include <cstdint>

#include "platform/video.h"

namespace tkrx {

// For tests: an output that shows nothing and counts what it was asked to do.
class CountingOutput final : public VideoOutput {
 public:
  void pageChanged(const VideoPage&) override { ++changes; }
  void syncPage(const VideoPage&) override { ++syncs; }
  void blank() override { ++blanks; }
  void unblank(const VideoPage&) override { ++unblanks; }
  void beginOverlay(const VideoPage& page) override {
    ++begun;
    versionAtBegin = page.version();
  }
  void endOverlay(const VideoPage& page) override {
    ++ended;
    versionAtEnd = page.version();
  }

  // Overlays begun and not yet ended.
  int depth() const { return begun - ended; }

  int changes = 0;
  int syncs = 0;
  int blanks = 0;
  int unblanks = 0;
  int begun = 0;
  int ended = 0;
  std::uint64_t versionAtBegin = 0;
  std::uint64_t versionAtEnd = 0;
};

}  // namespace tkrx
