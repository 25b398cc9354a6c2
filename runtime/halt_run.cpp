/*
 * Carries a fatal error to everyone who should see it: haltRun builds the report, echoes it to the
 * sink if there is one, shows it in the halt window and appends it with the system description to
 * the dump file. The last host error is read first, before the dump makes file calls of its own.
 */
#include "runtime/halt_run.h"

#include <string>

#include "platform/dos/errors.h"
#include "runtime/halt_dump.h"
#include "runtime/halt_report.h"

namespace tkrx {
namespace {

void echoReport(MessageSink& messageEcho, const std::string& report) {
  std::string_view rest = report;
  while (!rest.empty()) {
    // An empty detail leaves a CR LF at position 0, and that line is skipped. A last piece without
    // CR LF gives npos, which is above 0, so it is written whole.
    const std::size_t end = rest.find("\r\n");
    if (end > 0) {
      messageEcho.writeLine(rest.substr(0, end));
    }
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
  }
}

}  // namespace

void haltRun(Machine& machine, MessageSink* messageEcho, std::string_view detail, int code) {
  const int hostError = machine.dos.lastHostError();
  const DosError lastSystemError = hostError == 0 ? noError : dosErrorOf(hostError);
  const std::string report = haltReportText(detail, code, lastSystemError, machine.clock.now());
  if (messageEcho != nullptr) {
    echoReport(*messageEcho, report);
  }
  machine.halt.haltWindow(report);
  appendHaltDump(machine.dos, report + systemDescription(systemFactsOf(hostSystem()),
                                                         machine.files.openFiles()));
}

}  // namespace tkrx
