/*
 * Sets up the process's signal handling for the object's lifetime and passes each poll to the
 * signal functions, whose flags live outside the object.
 */
#include "platform/breaks.h"

#include "platform/signals.h"

namespace tkrx {

SignalBreaks::SignalBreaks(bool withTerminal) : BreakSource(&signalRaisedFlag()) {
  setSignals(withTerminal);
}

SignalBreaks::~SignalBreaks() {
  clearSignals();
}

bool SignalBreaks::takeBreak() {
  return takeBreakSignal();
}

int SignalBreaks::takeEndRequest() {
  return takeEndSignal();
}

bool SignalBreaks::terminalChanged() {
  return terminalSignalPending();
}

bool SignalBreaks::lookQuiet() {
  return noSignalPending();
}

}  // namespace tkrx
