#pragma once

#include <csignal>

#include "platform/signals.h"

namespace tkrx {

// What the host asked of the run, as the program polls it at every decision and
// on every tick of a wait.
class BreakSource {
 public:
  virtual ~BreakSource() = default;

  // Whether Ctrl-Break was pressed since the last call; the flag is clear afterwards.
  virtual bool takeBreak() = 0;
  // The number of a signal that asked the run to end in order (SIGTERM, SIGHUP),
  // reported once; 0 for none.
  virtual int takeEndRequest() = 0;
  // Whether the terminal was suspended, resumed or resized behind the program's back,
  // so that the display must be brought up to date.
  virtual bool terminalChanged() = 0;
  // True only when none of the three would report anything now, so that the poll of a busy
  // run is over at once; false whenever that is not known. Inline: while the source's raised
  // flag stays 0, nothing came.
  bool quiet() { return (raised_ != nullptr && *raised_ == 0) || lookQuiet(); }

 protected:
  BreakSource() = default;
  // A source whose signals all raise the given flag (SignalBreaks, from the signal code).
  explicit BreakSource(const volatile std::sig_atomic_t* raised) : raised_(raised) {}
  // A source that passes on the polls of another: quiet at once whenever its flag says so.
  explicit BreakSource(const BreakSource* passedOn) : raised_(passedOn->raised_) {}

 private:
  // quiet's answer when the flag does not give it.
  virtual bool lookQuiet() = 0;

  const volatile std::sig_atomic_t* raised_ = nullptr;
};

// The run's signal dispositions, set while it lives (platform/signals.h), and their
// flags. Ctrl-Break on the terminal is Ctrl-C: SIGINT only sets the flag, so the run
// goes on and acts on it at its next decision, even while busy.
class SignalBreaks final : public BreakSource {
 public:
  explicit SignalBreaks(TerminalSignals terminalSignals);
  ~SignalBreaks() override;
  SignalBreaks(const SignalBreaks&) = delete;
  SignalBreaks& operator=(const SignalBreaks&) = delete;

  bool takeBreak() override;
  int takeEndRequest() override;
  bool terminalChanged() override;

 private:
  bool lookQuiet() override;
};

}  // namespace tkrx
