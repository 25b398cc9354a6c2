#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs.h"

namespace tkrx {

class TextFile;

struct OpenFile {
  int handle = -1;
  std::string fullPath;
};

// What all text files share: the DOS services, the code left by the last file operation and
// the files open now, known by their full paths so that no file is open twice.
class FileTable {
 public:
  explicit FileTable(DosFileSystem& dos) : dos_(dos) {}
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // The result of the last text file operation: 0 for success, otherwise a DOS error code.
  int errorCode() const { return errorCode_; }

  // The open files, in the order they were opened.
  const std::vector<OpenFile>& openFiles() const { return openFiles_; }

 private:
  friend class TextFile;

  bool holds(std::string_view fullPath) const;
  void enter(int handle, std::string fullPath);
  void leave(int handle);

  DosFileSystem& dos_;
  int errorCode_ = 0;
  std::vector<OpenFile> openFiles_;
};

}  // namespace tkrx
