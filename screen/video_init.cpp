/*
 * Builds the starting video state: display on, colours mapped for the monochrome adapter alone.
 */
#include "screen/video_init.h"

namespace tkrx {

VideoState initVideo(Adapter adapter) {
  VideoState state;
  state.monochromeMapping = adapter == Adapter::monochrome;
  state.displayOn = true;
  return state;
}

}  // namespace tkrx
