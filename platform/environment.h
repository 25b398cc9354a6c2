#pragma once

#include <string>

namespace tkrx {

// The environment variables the program reads, taken once at start-up and handed down.
// An unset variable reads as empty, except where being set at all matters.
struct Environment {
  std::string path;  // PATH, for the help file search
  std::string term;  // TERM
  bool termSet = false;
  std::string colorTerm;  // COLORTERM
  bool noColor = false;   // NO_COLOR set and not empty: no colours
  std::string columns;    // COLUMNS, the width of text written without a terminal
};

Environment readEnvironment();

}  // namespace tkrx
