#include "runtime/halt_dump.h"

#include "platform/dos/errors.h"

namespace tkrx {

void appendHaltDump(DosFileSystem& dos, std::string_view text) {
  const HostPath path = hostPathOf("HALT.DMP");
  DosResult<int> file = dos.open(path);
  if (file.error == fileNotFound) {
    file = dos.create(path);
  }
  if (!file.ok()) {
    return;
  }
  // The run is halting already: a dump that cannot be written has nowhere to be reported.
  static_cast<void>(dos.append(file.value, text));
  dos.close(file.value);
}

}  // namespace tkrx
