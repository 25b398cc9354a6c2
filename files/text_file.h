#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_table.h"
#include "files/file_watch.h"
#include "files/line_order.h"
#include "files/line_scratch.h"
#include "files/read_ahead.h"
#include "platform/dos/append_journal.h"
#include "platform/dos/errors.h"
#include "platform/dos/path.h"
#include "values/fixed_text.h"
#include "values/text_functions.h"

namespace tkrx {

// The journal of the appends to a file that other runs append to (see
// platform/dos/append_journal.h): the file's DOS name with this extension in place of its own,
// CHISTORY.JNL beside CHISTORY.TXT.
constexpr std::string_view journalExtension = ".JNL";
std::string journalNameOf(std::string_view dosName);

// A DOS text file handled a line at a time through one fixed-length record. Every operation
// but atEnd leaves its outcome in the table's errorCode and never stops the program; a
// failing disk is put to the table's watch.
//
// Appended lines wait in a buffer of the file's own and go to the host as one write of whole
// lines when it is full, when the table writes all, before any read of the file and when it
// closes; a line is never split between two writes.
// Where a file name leads: the real path, and the file's identity when it exists.
struct NameTarget {
  std::string fullPath;
  std::optional<FileIdentity> identity;
};

// Whether two names lead to one file, by path or by identity.
bool leadsToSameFile(const NameTarget& left, const NameTarget& right);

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
  // For a file opened by openOrMake: a line already among the file's last lines, as far back as
  // the order says a line of the write can be (or one written before in the same write), is not
  // written again. Looked for under the lock, so runs at once add each line once.
  void leaveOutRepeats(const LineOrder* order) { repeatOrder_ = order; }
  // How many lines leaveOutRepeats kept out of the file, in the writes that went out.
  std::int64_t repeatsLeftOut() const { return repeatsLeftOut_; }
  // Opens the file if need be and cuts it to length zero; a missing file is not made.
  void empty();
  // Opens the file if need be and adds the record, without its trailing blanks, as a new
  // last line.
  void append() { append(record_.view()); }
  // The same for a text the record would hold: its first record-length characters, without
  // their trailing blanks. The record stays as it is.
  void append(std::string_view text);
  // The same for the text that write puts at the pointer it is given and ends at the pointer it
  // returns, at most Most bytes, which ends in no blank: written straight among the waiting
  // lines when they have room for that many, else taken as append takes a text. Only a text
  // cut to the record length is looked at for blanks: looking at the bytes just written would
  // be a store-to-load forwarding stall (bench/README.md, "The last round").
  template <std::size_t Most, class Writer>
  void appendWritten(Writer write) {
    static_assert(Most <= maxTextLength);
    if (!readyToAppend()) {
      return;
    }
    if (char* room = pendingRoom(Most)) {
      addPendingLine(room, write(room));
      return;
    }
    char scratch[maxTextLength];
    addLine(std::string_view(scratch, static_cast<std::size_t>(write(scratch) - scratch)));
  }
  // For shutdown: the program itself never closes a file. What waits to be written is written
  // first; a failure then is not asked about.
  void close();

  // Whether both names lead to one file, by path or by identity.
  bool namesSameFileAs(TextFile& other);
  // Where the name leads, looked up once, for comparing with many others by leadsToSameFile.
  std::optional<NameTarget> nameTarget();

  bool isOpen() const { return handle_ >= 0; }
  // Whether the file was opened for writing too.
  bool isWritable() const { return isOpen() && writable_; }
  FixedText& record() { return record_; }
  const FixedText& record() const { return record_; }

 private:
  friend class FileTable;

  void setError(DosError code) { files_.errorCode_ = code; }
  // The lines appended to a file go to the host in writes of at most this many bytes.
  static constexpr std::size_t pendingCapacity = 64 * 1024;
  static constexpr std::string_view lineEnd = "\r\n";

  // Opens the file if need be; false, with the code left, when no line can be added.
  bool readyToAppend() {
    if (isWritable()) {
      setError(noError);
      return true;
    }
    return openToAppend();
  }
  bool openToAppend();
  // Adds a text as append does, the file ready for it.
  void addLine(std::string_view text);
  // Where a line of up to `most` bytes can be written among the waiting ones; nullptr when they
  // must be written out first.
  char* pendingRoom(std::size_t most) {
    if (pendingLength_ + most + lineEnd.size() > pendingCapacity) {
      return nullptr;
    }
    if (!pending_) {
      pending_ = std::make_unique_for_overwrite<char[]>(pendingCapacity);
    }
    return pending_.get() + pendingLength_;
  }
  // Takes the bytes written at the room, which end in no blank, as a line: its first
  // record-length characters, without the trailing blanks that only a cut can leave.
  void addPendingLine(char* start, const char* end) {
    const std::size_t length = static_cast<std::size_t>(end - start);
    const std::size_t cut = std::min(length, static_cast<std::size_t>(record_.width()));
    char* const lineEnds =
        start + (cut < length ? trimmedLength(std::string_view(start, cut)) : cut);
    std::copy(lineEnd.begin(), lineEnd.end(), lineEnds);
    pendingLength_ = static_cast<std::size_t>(lineEnds + lineEnd.size() - pending_.get());
  }
  void openFile(OpenFor purpose);
  void makeFile(ExistingBytes existing);
  DosFileSystem& dos() { return files_.dos_; }
  // The host path of the file's name, or nothing when the name is not allowed.
  std::optional<HostPath> hostPath() const;
  // The same, leaving invalidData when the name is not allowed.
  std::optional<HostPath> checkedPath();
  // The bytes from offset on, with the watch asked about a failed read.
  DosResult<std::string_view> bytesAt(std::int64_t offset) {
    for (;;) {
      const DosResult<std::string_view> bytes = readAhead_.bytesAt(dos(), handle_, offset);
      if (bytes.ok() || !retryAfter(FileOperation::read, dos().lastHostError())) {
        return bytes;
      }
    }
  }
  // The usual line, whole at the front of the bytes: plain bytes up to its line feed, perhaps
  // with a carriage return just before it, and no TAB within the record's width. It goes into
  // the record as the scratch line would put it there; returns the bytes taken, or 0 and
  // nothing done for any other line.
  std::size_t takenAsItStands(std::string_view bytes);
  // readNext for any other line, which starts at start with the bytes first, read with the
  // code firstError.
  void readThroughScratch(std::int64_t start, std::string_view first, DosError firstError);
  // Whether no line starts at offset: the end of the file, a Ctrl-Z or a failed read.
  bool endsAt(std::int64_t offset);
  // Whether a failed write of the waiting lines asks the watch to try it again.
  enum class WriteFailure { asked, notAsked };
  // Hands the waiting lines to the host.
  void writePending(WriteFailure failure);
  void dropPending() {
    pendingLength_ = 0;
    pendingSent_ = 0;
  }
  // The waiting lines that the file does not hold yet, as leaveOutRepeats says, in chosen_.
  std::string_view withoutRepeats(std::string_view lines);
  // Asks the watch whether to try an operation again that failed with the host's error; without
  // a watch, the answer is no.
  bool retryAfter(FileOperation operation, int hostError);
  void adopt(int handle, std::string fullPath, const FileStatus& status);

  FileTable& files_;
  const FixedText& name_;
  FixedText record_;
  LineScratch scratch_;
  ReadAhead readAhead_;
  std::unique_ptr<char[]> pending_;
  std::size_t pendingLength_ = 0;
  // The first of the waiting bytes that the file does not hold yet.
  std::size_t pendingSent_ = 0;
  int handle_ = -1;
  bool readable_ = false;
  bool writable_ = false;
  bool positioned_ = false;
  bool readSinceRewind_ = false;
  bool atEnd_ = true;
  // A write of the waiting lines is under way: its failure may be being asked about.
  bool writing_ = false;
  // Opened by openOrMake, for the lines of several runs.
  bool shared_ = false;
  AppendJournal journal_;
  const LineOrder* repeatOrder_ = nullptr;
  std::string chosen_;
  std::int64_t repeatsLeftOut_ = 0;
  // Those of the write under way, counted once it has gone out: a retry chooses again.
  std::int64_t repeatsOfWrite_ = 0;
  std::int64_t linePosition_ = 0;
  std::int64_t consumed_ = 0;
};

}  // namespace tkrx
