#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_table.h"
#include "files/line_scratch.h"
#include "files/read_ahead.h"
#include "platform/dosfs_path.h"
#include "values/fixed_text.h"

namespace tkrx {

// A DOS text file handled a line at a time through one fixed-length record. Every operation
// but atEnd leaves its outcome in the table's errorCode and never stops the program.
class TextFile {
 public:
  // The name is read from the referenced text each time the file is opened.
  TextFile(FileTable& files, const FixedText& name, int recordLength);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file if it is not open yet; never creates it.
  void open();
  // Opens the file if need be and positions it before its first line.
  void rewind();
  // Reads the next line into the record.
  void readNext();
  // True when the file is not open, or no line follows the last one read.
  bool atEnd() const;
  // Cuts the file to length zero, or makes it, and opens it.
  void create();
  // Opens the file if need be and cuts it to length zero; a missing file is not made.
  void empty();
  // Opens the file if need be and adds the record, without its trailing blanks, as a new
  // last line.
  void append();
  // For shutdown: the program itself never closes a file.
  void close();

  bool isOpen() const { return handle_ >= 0; }
  FixedText& record() { return record_; }
  const FixedText& record() const { return record_; }

 private:
  void setError(int code) { files_.errorCode_ = code; }
  DosFileSystem& dos() { return files_.dos_; }
  // The host path of the file's name, or nothing (code 13) when the name is not allowed.
  std::optional<HostPath> checkedPath();
  // Whether no line starts at offset: the end of the file, a Ctrl-Z or a failed read.
  bool endsAt(std::int64_t offset);
  void adopt(int handle, std::string fullPath, bool isEmpty);

  FileTable& files_;
  const FixedText& name_;
  FixedText record_;
  LineScratch scratch_;
  ReadAhead readAhead_;
  int handle_ = -1;
  bool positioned_ = false;
  bool readSinceRewind_ = false;
  bool atEnd_ = true;
  std::int64_t linePosition_ = 0;
  std::int64_t consumed_ = 0;
};

}  // namespace tkrx
