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

VideoState initVideo(bool colourAdapter) {
  VideoState state = colourAdapter ? colourAdapterState() : monochromeAdapterState();
  state.displayOn = true;
  // DESQview never runs under a terminal.
  state.desqviewVersion = 0;
  return state;
}

}  // namespace tkrx
