#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace tkrx {

void fillClosedStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lowest free number is the stream's, as the ones before it are open.
    const int filled = open("/dev/null", O_RDONLY);
    if (filled >= 0 && filled != stream) {
      close(filled);
    }
  }
}

}  // namespace tkrx
