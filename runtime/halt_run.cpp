#include "runtime/halt_run.h"

#include <string>

#include "platform/dosfs_errors.h"
#include "runtime/halt_dump.h"
#include "runtime/halt_report.h"

namespace tkrx {
namespace {

constexpr int haltStatus = 255;

void echoReport(std::FILE* messageEcho, const std::string& report) {
  for (const char c : report) {
    if (c != '\r') {
      std::fputc(c, messageEcho);
    }
  }
  std::fflush(messageEcho);
}

}  // namespace

int haltRun(Machine& machine, std::FILE* messageEcho, std::string_view detail, int code) {
  const int hostError = machine.dos.lastHostError();
  const int lastSystemError = hostError == 0 ? 0 : dosErrorOf(hostError);
  const std::string report = haltReportText(detail, code, lastSystemError, machine.clock.now());
  if (messageEcho != nullptr) {
    echoReport(messageEcho, report);
  }
  machine.halt.haltWindow(report);
  appendHaltDump(machine.dos,
                 report + systemDescription(hostSystemFacts(), machine.files.openFiles()));
  return haltStatus;
}

}  // namespace tkrx
