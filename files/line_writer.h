#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_table.h"
#include "files/line_set.h"
#include "platform/dos/append_journal.h"
#include "platform/dos/errors.h"
#include "values/fixed_text.h"
#include "values/text_functions.h"
#include "values/text_value.h"

namespace tkrx {

// Whether a failed write of the pending lines asks the watch to try it again.
enum class WriteFailure { asked, notAsked };

// Whether the lines a shared file holds already are written to it again.
enum class Repeats { written, leftOut };

// The lines appended to one open text file, on their way to the host. They wait in a buffer
// of the file's own and go out as one write of whole lines when it is full, or when they are
// written out (the table's writeAll, any read of the file, its close); a line is never split
// between two writes. A failed write asks the table's watch, under the file's name, and a
// retry hands over only the bytes the file does not hold yet. A file that other runs append
// to as well is written under its lock, recorded in its journal while the write is under way,
// and may leave out the lines it holds already.
//
// Each operation that writes gives the code of a write that failed and was not tried again,
// noError otherwise.
class LineWriter {
 public:
  LineWriter(FileTable& files, const FixedText& name, int recordLength);

  // Takes a line: the text's first record-length characters, without their trailing blanks.
  [[nodiscard]] DosError addLine(int handle, std::string_view text);

  // The same for the text that write puts at the pointer it is given and ends at the pointer it
  // returns, at most Most bytes, which ends in no blank: written straight among the pending
  // lines when they have room for that many, else taken as addLine takes a text. Only a text
  // cut to the record length is looked at for blanks: looking at the bytes just written would
  // be a store-to-load forwarding stall (bench/README.md, "The last round").
  template <std::size_t Most, class Writer>
  [[nodiscard]] DosError addWritten(int handle, Writer write) {
    static_assert(Most <= maxTextLength);
    if (char* room = pendingRoom(Most)) {
      addPendingLine(room, write(room));
      return noError;
    }
    char scratch[maxTextLength];
    return addLine(handle,
                   std::string_view(scratch, static_cast<std::size_t>(write(scratch) - scratch)));
  }

  bool hasPending() const { return pendingLength_ > 0; }

  // Hands the pending lines to the host. A write already under way (its failure being asked
  // about) is left to itself.
  [[nodiscard]] DosError writePending(int handle, WriteFailure failure);

  // Forgets the pending lines, as a file cut to length zero does.
  void dropPending() {
    pendingLength_ = 0;
    pendingSent_ = 0;
  }

  // The file is appended to by other runs too, under its lock and with the journal of that
  // host path and DOS name (which a failure of the journal names); or, once it is opened anew,
  // by this run alone.
  void shareWithOtherRuns(std::string journalPath, std::string journalName);
  void writeAlone() { shared_ = false; }

  // For a shared file: a line the file holds already, anywhere (or one written before in the
  // same write), is not written again. Looked for under the lock, so runs at once add each
  // line once; a read of the file that fails there is a failed read of it.
  void leaveOutRepeats(Repeats repeats) { repeats_ = repeats; }
  // How many lines leaveOutRepeats kept out of the file, in the writes that went out.
  std::int64_t repeatsLeftOut() const { return repeatsLeftOut_; }

 private:
  // The lines appended to a file go to the host in writes of at most this many bytes.
  static constexpr std::size_t pendingCapacity = 64 * 1024;
  static constexpr std::string_view lineEnd = "\r\n";
  static constexpr std::string_view indexExtension = ".IDX";
  static_assert(pendingCapacity + lineEnd.size() <= journaledAppendMost);

  // Where a line of up to `most` bytes can be written among the pending ones; nullptr when they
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
    const std::size_t cut = std::min(length, recordLength_);
    char* const lineEnds =
        start + (cut < length ? trimmedLength(std::string_view(start, cut)) : cut);
    std::copy(lineEnd.begin(), lineEnd.end(), lineEnds);
    pendingLength_ = static_cast<std::size_t>(lineEnds + lineEnd.size() - pending_.get());
  }
  // The pending lines that the file does not hold yet, as leaveOutRepeats says, in chosen_.
  ChosenBytes withoutRepeats(int handle, std::string_view lines);

  FileTable& files_;
  const FixedText& name_;
  std::size_t recordLength_;
  std::unique_ptr<char[]> pending_;
  std::size_t pendingLength_ = 0;
  // The first of the pending bytes that the file does not hold yet.
  std::size_t pendingSent_ = 0;
  // A write of the pending lines is under way: its failure may be being asked about.
  bool writing_ = false;
  bool shared_ = false;
  AppendJournal journal_;
  std::string journalName_;
  Repeats repeats_ = Repeats::written;
  LineSet held_;
  // The fingerprints of the pending lines, taken before they are looked for.
  std::vector<std::uint64_t> fingerprints_;
  // Those of the lines chosen, in chosen_.
  std::vector<std::uint64_t> chosenFingerprints_;
  std::string chosen_;
  std::int64_t repeatsLeftOut_ = 0;
  // Those of the write under way, counted once it has gone out: a retry chooses again.
  std::int64_t repeatsOfWrite_ = 0;
};

}  // namespace tkrx
