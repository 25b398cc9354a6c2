#include "help/help_file_name.h"

#include <algorithm>

namespace tkrx {
namespace {

constexpr std::size_t longestName = 78;
constexpr std::string_view defaultExtension = ".HLP";
// Beside the program, and where an install puts the help file for bin/tkrx.
constexpr std::string_view programDirectories[] = {"\\", "\\..\\share\\tkrx\\"};

bool isDirectorySeparator(char c) {
  return c == '\\' || c == '/';
}

// Where the bare file name starts: after the last directory separator or drive.
std::size_t bareNameStart(std::string_view name) {
  const std::size_t last = name.find_last_of("\\/:");
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string helpFileName(std::string_view name) {
  name = name.substr(0, longestName);
  const std::size_t lastNonBlank = name.find_last_not_of(' ');
  if (lastNonBlank == std::string_view::npos) {
    return {};
  }
  std::string kept(name.substr(0, lastNonBlank + 1));
  if (kept.find('.', bareNameStart(kept)) == std::string::npos) {
    kept += defaultExtension;
  }
  return kept;
}

std::vector<std::string> helpFileCandidates(std::string_view name, const HelpSearch& search) {
  const std::string_view bareName = name.substr(bareNameStart(name));
  std::vector<std::string> candidates{std::string(name)};
  if (bareName.size() != name.size()) {
    candidates.emplace_back(bareName);
  }
  std::string_view searchPath = search.path;
  while (!searchPath.empty()) {
    const std::size_t end = std::min(searchPath.find_first_of(";:"), searchPath.size());
    std::string_view directory = searchPath.substr(0, end);
    searchPath.remove_prefix(std::min(end + 1, searchPath.size()));
    if (directory.empty()) {
      continue;
    }
    // One backslash before the name, so that the name is matched without
    // regard to case like every other DOS name.
    if (isDirectorySeparator(directory.back())) {
      directory.remove_suffix(1);
    }
    candidates.push_back(std::string(directory) + "\\" + std::string(bareName));
  }
  const std::size_t programName = search.programFile.rfind('/');
  if (programName != std::string::npos) {
    const std::string directory = search.programFile.substr(0, programName);
    for (const std::string_view beside : programDirectories) {
      candidates.push_back(directory + std::string(beside) + std::string(bareName));
    }
  }
  return candidates;
}

}  // namespace tkrx
