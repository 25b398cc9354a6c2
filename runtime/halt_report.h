#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_table.h"
#include "platform/clock.h"
#include "platform/dos/errors.h"
#include "platform/host_system.h"

namespace tkrx {

// What the diagnostic file says about the machine.
struct SystemFacts {
  std::string machineType;
  unsigned processor = 386;
  std::string coprocessor;
  unsigned systemMajor = 0;
  unsigned systemMinor = 0;
};

// The facts of the machine the program runs on, from what the host says of itself.
SystemFacts systemFactsOf(const std::optional<HostSystem>& host);

// The report of a fatal error: a head line with the program, its version, the
// date and the time, the detail, and the error and operating-system lines.
// lastSystemError is the operating system's last error as a DOS code.
std::string haltReportText(std::string_view detail, int code, DosError lastSystemError,
                           const LocalTime& now);

// The lines the diagnostic file gets after the report.
std::string systemDescription(const SystemFacts& facts, const std::vector<OpenFile>& openFiles);

}  // namespace tkrx
