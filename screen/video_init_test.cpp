#include "screen/video_init.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(VideoInitTest, ColourTerminalIsAColourAdapterInMode3) {
  const VideoState state = initVideo(true);
  EXPECT_FALSE(state.monochromeMapping);
  EXPECT_TRUE(state.colourCapable);
  EXPECT_FALSE(state.retraceWait);
  EXPECT_EQ(state.videoMode, 3);
  EXPECT_TRUE(state.displayOn);
  EXPECT_EQ(state.desqviewVersion, 0);
}

TEST(VideoInitTest, TerminalWithoutColourIsAMonochromeAdapter) {
  const VideoState state = initVideo(false);
  EXPECT_TRUE(state.monochromeMapping);
  EXPECT_FALSE(state.colourCapable);
  EXPECT_FALSE(state.retraceWait);
  EXPECT_EQ(state.videoMode, 7);
}

}  // namespace
}  // namespace tkrx
