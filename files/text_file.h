#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_table.h"
#include "files/line_reader.h"
#include "files/line_writer.h"
#include "platform/dos/errors.h"
#include "platform/dos/path.h"
#include "values/fixed_text.h"

namespace tkrx {

// The journal of the appends to a file that other runs append to (see
// platform/dos/append_journal.h): the file's DOS name with this extension in place of its own,
// CHISTORY.JNL beside CHISTORY.TXT.
constexpr std::string_view journalExtension = ".JNL";
std::string journalNameOf(std::string_view dosName);

// Where a file name leads: the real path, and the file's identity when it exists.
struct NameTarget {
  std::string fullPath;
  std::optional<FileIdentity> identity;
};

// Whether two names lead to one file, by path or by identity.
bool leadsToSameFile(const NameTarget& left, const NameTarget& right);

// A DOS text file handled a line at a time through one fixed-length record. Every operation
// but atEnd leaves its outcome in the table's errorCode and never stops the program; a
// failing disk is put to the table's watch.
//
// The file keeps its flags and positions and takes the steps of each operation; its lines are
// read by a line reader and written by a line writer. Appended lines are pending in the
// writer's buffer and go to the host as one write of whole lines when it is full, when the table
// writes all, before any read of the file and when it closes; a line is never split between two
// writes.
class TextFile {
 public:
  // The name is read from the referenced text each time the file is opened.
  TextFile(FileTable& files, const FixedText& name, int recordLength);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file if it is not open yet; never creates it.
  void open();
  // Opens the file if need be and positions it before its first line. Only an ordinary file
  // or a pipe is read: anything else is closed again with code 5.
  void rewind();
  // Reads the next line into the record. A line that a failed read cut short is not taken.
  void readNext();
  // True when the file is not open, or no line follows the last one read.
  bool atEnd() const;
  // Cuts the file to length zero, or makes it, and opens it.
  void create();
  // Opens the file, or makes it when it does not exist. A file that another program made in
  // between keeps what that one wrote. Other runs may append to it at the same time: its lines
  // go out under a lock, each write starting on a line of its own and recorded in the file's
  // journal while it is under way, so that one a kill cuts short is cut back by the next.
  void openOrMake();
  // For a file opened by openOrMake: a line the file holds already, anywhere (or one written
  // before in the same write), is not written again. Looked for under the lock, so runs at once
  // add each line once.
  void leaveOutRepeats(Repeats repeats) { writer_.leaveOutRepeats(repeats); }
  // How many lines leaveOutRepeats kept out of the file, in the writes that went out.
  std::int64_t repeatsLeftOut() const { return writer_.repeatsLeftOut(); }
  // Opens the file if need be and cuts it to length zero; a missing file is not made.
  void empty();
  // Opens the file if need be and adds the record, without its trailing blanks, as a new
  // last line.
  void append() { append(record_.view()); }
  // The same for a text the record would hold: its first record-length characters, without
  // their trailing blanks. The record stays as it is.
  void append(std::string_view text);
  // The same for the text that write puts at the pointer it is given and ends at the pointer it
  // returns, at most Most bytes, which ends in no blank (see LineWriter::addWritten). Inline,
  // as it runs for every output line.
  template <std::size_t Most, class Writer>
  void appendWritten(Writer write) {
    if (readyToAppend()) {
      leaveFailure(writer_.addWritten<Most>(handle_, write));
    }
  }
  // Hands the pending lines to the host; a failure asks the watch. For the table's writeAll.
  void writePendingLines() { writePending(WriteFailure::asked); }
  // For shutdown: the program itself never closes a file. The pending lines are written
  // first; a failure then is not asked about.
  void close();

  // Whether both names lead to one file, by path or by identity.
  bool namesSameFileAs(TextFile& other);
  // Where the name leads, looked up once, for comparing with many others by leadsToSameFile.
  std::optional<NameTarget> nameTarget();
  // Where the journal of the file's appends leads, as openOrMake names it.
  std::optional<NameTarget> journalTarget();

  bool isOpen() const { return handle_ >= 0; }
  // Whether the file was opened for writing too.
  bool isWritable() const { return isOpen() && writable_; }
  FixedText& record() { return record_; }
  const FixedText& record() const { return record_; }

 private:
  void setError(DosError code) { files_.errorCode_ = code; }
  // Leaves the code of a failed write; a write that went out leaves the code as it was.
  void leaveFailure(DosError code) {
    if (code != noError) {
      setError(code);
    }
  }

  // Opens the file if need be; false, with the code left, when no line can be added.
  bool readyToAppend() {
    if (isWritable()) {
      setError(noError);
      return true;
    }
    return openToAppend();
  }
  bool openToAppend();
  void openFile(OpenFor purpose);
  void makeFile(ExistingBytes existing);
  DosFileSystem& dos() { return files_.dos(); }
  // The host path of the file's name, or nothing when the name is not allowed.
  std::optional<HostPath> hostPath() const;
  // The same, leaving invalidData when the name is not allowed.
  std::optional<HostPath> checkedPath();
  // Hands the pending lines to the host, before which what was read ahead is dropped; leaves
  // and gives the code of a failed write.
  DosError writePending(WriteFailure failure);
  void adopt(int handle, std::string fullPath, const FileStatus& status);

  FileTable& files_;
  const FixedText& name_;
  FixedText record_;
  LineReader reader_;
  LineWriter writer_;
  int handle_ = -1;
  bool readable_ = false;
  bool writable_ = false;
  bool positioned_ = false;
  bool readSinceRewind_ = false;
  bool atEnd_ = true;
  std::int64_t linePosition_ = 0;
  std::int64_t consumed_ = 0;
};

}  // namespace tkrx
