#pragma once

#include "platform/video.h"

namespace tkrx {

enum class Adapter { monochrome, colour };

// The adapter as a terminal presents it: a colour terminal is a colour adapter,
// one without colour a monochrome adapter, whose colours are mapped.
VideoState initVideo(Adapter adapter);

}  // namespace tkrx
