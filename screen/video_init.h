#pragma once

#include "platform/video.h"

namespace tkrx {

// The adapter as a terminal presents it: a colour terminal is a colour adapter,
// one without colour a monochrome adapter, whose colours are mapped.
VideoState initVideo(bool colourAdapter);

}  // namespace tkrx
