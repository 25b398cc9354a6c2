/*
 * Checks that initVideo switches the display on for both adapters and asks for colour mapping with
 * the monochrome one alone.
 */
#include "screen/video_init.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(VideoInitTest, ColourTerminalShowsTheColoursAsTheyAre) {
  const VideoState state = initVideo(Adapter::colour);
  EXPECT_FALSE(state.monochromeMapping);
  EXPECT_TRUE(state.displayOn);
}

TEST(VideoInitTest, TerminalWithoutColourIsAMonochromeAdapter) {
  const VideoState state = initVideo(Adapter::monochrome);
  EXPECT_TRUE(state.monochromeMapping);
  EXPECT_TRUE(state.displayOn);
}

}  // namespace
}  // namespace tkrx
