#include "platform/breaks.h"

#include <csignal>

namespace tkrx {
namespace {

volatile sig_atomic_t breakPressed = 0;

extern "C" void noteBreak(int) {
  breakPressed = 1;
}

}  // namespace

CtrlBreakHandler::CtrlBreakHandler() {
  breakPressed = 0;
  struct sigaction action {};
  action.sa_handler = noteBreak;
  sigemptyset(&action.sa_mask);
  // File reads and writes go on; the key wait's poll returns early and looks.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &replaced_);
}

CtrlBreakHandler::~CtrlBreakHandler() {
  ::sigaction(SIGINT, &replaced_, nullptr);
}

bool CtrlBreakHandler::takeBreak() {
  if (breakPressed == 0) {
    return false;
  }
  breakPressed = 0;
  return true;
}

}  // namespace tkrx
