#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tkrx {

// What a fake throws when the program asks it for more than its test's script holds: a faulty
// loop would otherwise be answered for ever. It is no std::exception, so no code of the program
// takes it for a failure of its own and goes on; the test ends with it at once.
struct ScriptRanOut {
  std::string asked;
};

// Names the fake and what it was asked on standard error (the test's failure only says that an
// exception of unknown type came), then throws.
[[noreturn]] inline void throwScriptRanOut(std::string_view fake, const std::string& asked) {
  std::fprintf(stderr, "%.*s: the test's script has run out; asked for %s\n",
               static_cast<int>(fake.size()), fake.data(), asked.c_str());
  std::fflush(stderr);
  throw ScriptRanOut{asked};
}

}  // namespace tkrx
