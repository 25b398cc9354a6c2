#include "screen/video_init.h"

namespace tkrx {
namespace {

constexpr int colourTextMode = 3;
constexpr int monochromeTextMode = 7;

VideoState colourAdapterState() {
  VideoState state;
  state.monochromeMapping = false;
  state.colourCapable = true;
  // EGA and VGA show no snow.
  state.retraceWait = false;
  state.videoMode = colourTextMode;
  return state;
}

VideoState monochromeAdapterState() {
  VideoState state;
  state.monochromeMapping = true;
  state.colourCapable = false;
  state.retraceWait = false;
  state.videoMode = monochromeTextMode;
  return state;
}

}  // namespace

VideoState initVideo(bool colourAdapter, const char* zepvid) {
  VideoState state = colourAdapter ? colourAdapterState() : monochromeAdapterState();
  if (zepvid != nullptr && (zepvid[0] == 'Y' || zepvid[0] == 'y')) {
    state.retraceWait = false;
  }
  state.displayOn = true;
  // DESQview never runs under a terminal.
  state.desqviewVersion = 0;
  return state;
}

}  // namespace tkrx
