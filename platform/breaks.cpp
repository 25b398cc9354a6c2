/*
 * Passes each poll on to the process-wide signal functions; the constructor sets the signal
 * dispositions, the destructor clears them, and the object keeps no flag of its own.
 */
#include "platform/breaks.h"

#include "platform/signals.h"

namespace tkrx {

SignalBreaks::SignalBreaks(TerminalSignals terminalSignals) : BreakSource(&signalRaisedFlag()) {
  setSignals(terminalSignals);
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
