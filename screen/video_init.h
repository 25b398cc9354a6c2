#pragma once

#include "platform/video.h"

namespace tkrx {

// The adapter as a terminal presents it: a colour terminal is an EGA or VGA in
// mode 3, one without colour a monochrome adapter in mode 7.
VideoState initVideo(bool colourAdapter);

}  // namespace tkrx
