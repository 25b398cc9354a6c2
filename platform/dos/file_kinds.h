#pragma once

#include "platform/dos/path.h"

namespace tkrx {

// What a name leads to, as far as can be told without opening it: a look that waits for no
// other program and changes nothing, for telling what a run would do.
enum class PathKind { missing, namedPipe, other };

struct PathFacts {
  PathKind kind = PathKind::missing;
  // For a missing file: whether its directory lets a file be made in it.
  bool directoryWritable = false;
};

PathFacts pathFactsOf(const HostPath& path);

// Whether the open file gives its bytes as another program sends them (a pipe, a terminal or
// another device), so that a look for a next byte would wait for it; false for an ordinary
// file, or when the host cannot tell.
bool readsAsItComes(int handle);

}  // namespace tkrx
