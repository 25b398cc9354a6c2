/*
 * Creates the starter settings file in the current directory, then gives one message and one exit
 * status for each outcome.
 */
#include "runtime/init_run.h"

#include <string>

#include "app/settings.h"
#include "app/starter_settings.h"
#include "platform/current_directory.h"
#include "platform/dos/file_services.h"
#include "platform/new_file.h"
#include "screen/program_exit.h"

namespace tkrx {

int runInit(MessageSink& messages) {
  const std::string name(settingsFileName);
  const std::string place = name + " in " + currentDirectory();
  // The name as a run finds it: any letter case of it is the settings file.
  DosFileSystem dos;
  // pathOf finds a file such as tkrx.ini under its own spelling, so writeNewFile meets it as
  // existing instead of putting a second settings file beside it.
  const NewFileResult result = writeNewFile(dos.pathOf(name).path, starterSettings());
  switch (result.outcome) {
    case NewFileOutcome::written:
      messages.writeLine("wrote " + place + "; 'tkrx --check' tells what a run would do");
      return quitStatus;
    case NewFileOutcome::exists:
      messages.writeLine(place + " exists already: it is left as it is");
      return failedStatus;
    // Only this outcome leaves the switch, for the message below that carries the reason.
    case NewFileOutcome::failed:
      break;
  }
  messages.writeLine("cannot write " + place + ": " + result.reason);
  return failedStatus;
}

}  // namespace tkrx
