#pragma once

namespace tkrx {

// Fills each of standard input, output and error that the program was started without (closed)
// with /dev/null opened for reading only, before any other file is opened: a file opened later
// never takes its number, so no message or export meant for a stream lands in TKRX.INI, the
// quote file, an output or the history. A write to such a stream fails (EBADF), as a write to
// a closed one does, so an export to a closed standard output is still a write error. Call it
// first thing in main.
void fillClosedStandardStreams();

}  // namespace tkrx
