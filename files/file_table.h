#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_watch.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services.h"

namespace tkrx {

class TextFile;

struct OpenFile {
  int handle = -1;
  std::string fullPath;
  FileIdentity identity;
  TextFile* file = nullptr;
};

// What all text files share: the DOS services, the code left by the last file operation, the
// watch over failures, and the files open now, known by their full paths and their identities
// so that no file is open twice under any of its names.
class FileTable {
 public:
  explicit FileTable(DosFileSystem& dos) : dos_(dos) {}
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // The result of the last text file operation: noError for success, otherwise a DOS error.
  DosError errorCode() const { return errorCode_; }

  // The open files, in the order they were opened.
  const std::vector<OpenFile>& openFiles() const { return openFiles_; }

  // Without a watch, a failed read or write only leaves its code.
  void watchWith(FileWatch* watch) { watch_ = watch; }
  FileWatch* watch() const { return watch_; }

  DosFileSystem& dos() { return dos_; }

  // Hands every file's appended lines to the host. A failure asks the watch; when it ends the
  // run, the other files are written all the same before the end goes on. A file whose write
  // is under way (its failure is being asked about) is left to that write.
  void writeAll();

 private:
  friend class TextFile;

  bool holds(std::string_view fullPath, const std::optional<FileIdentity>& identity) const;
  void enter(TextFile& file, int handle, std::string fullPath, const FileIdentity& identity);
  void leave(int handle);

  DosFileSystem& dos_;
  FileWatch* watch_ = nullptr;
  DosError errorCode_ = noError;
  std::vector<OpenFile> openFiles_;
};

}  // namespace tkrx
