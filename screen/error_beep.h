#pragma once

namespace tkrx {

// The beep of a message and of a key that does nothing where it is pressed.
inline constexpr int errorBeepFrequency = 150;
inline constexpr int errorBeepHundredths = 16;

}  // namespace tkrx
