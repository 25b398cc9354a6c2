#pragma once

#include <csignal>

namespace tkrx {

// The signals that end a run in order, for the layers that report them.
inline constexpr int interruptSignal = SIGINT;
inline constexpr int terminateSignal = SIGTERM;
inline constexpr int hangUpSignal = SIGHUP;
// Ignored, so that a reader gone from a pipe is a failed write (EPIPE) instead.
inline constexpr int brokenPipeSignal = SIGPIPE;

}  // namespace tkrx
