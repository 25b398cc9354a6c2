/*
 * Maps colours only without colour support; the display starts lit.
 */
#include "screen/video_init.h"

namespace tkrx {

VideoState initVideo(bool colourAdapter) {
  VideoState state;
  state.monochromeMapping = !colourAdapter;
  state.displayOn = true;
  return state;
}

}  // namespace tkrx
