#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_table.h"

namespace tkrx {

class Screen;

// A stop a run would come to: its message and hint as the run gives them, and the note after
// them when TKRX.INI is missing or names no quote file.
struct CheckStop {
  std::string message;
  std::string hint;
  std::string note;
};

// What a run with these settings would do, one line for each file and setting, the notes on
// the lines of TKRX.INI it would not take as written, and the first stop it would come to.
struct RunCheck {
  std::vector<std::string> lines;
  std::vector<std::string> notes;
  std::optional<CheckStop> stop;
  // The quote file can be read and holds no quote line: a run would find no stocks.
  bool noQuotes = false;
};

// Reads TKRX.INI and looks at every file it names as a run would, with inputName in place of
// INPUT FILE= when given, and empties, makes and writes no file: a file is opened only where
// that changes nothing, and a named pipe not at all, as opening one waits for the other end.
RunCheck checkRun(FileTable& files, Screen& screen, const std::optional<std::string>& inputName);

}  // namespace tkrx
