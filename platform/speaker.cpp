/*
 * Sounds the bell by sending the BEL byte through its port.
 */
#include "platform/speaker.h"

namespace tkrx {

void TerminalBell::ring() {
  port_.send("\a");
}

}  // namespace tkrx
