/*
 * Registers itself with the file system for its lifetime and answers its calls around a wait.
 * beforeWait brings the files and the screen up to date, then looks at the signals; both notices
 * go through say, to the echo or the message line.
 */
#include "runtime/call_waits.h"

#include <string>

#include "screen/main_screen.h"

namespace tkrx {
namespace {

// "waiting for CHISTORY.TXT, locked by another program".
std::string lockWaitMessage(std::string_view fileName) {
  return "waiting for " + std::string(fileName) + ", locked by another program";
}

// "indexing CHISTORY.TXT ...".
std::string indexingMessage(std::string_view fileName) {
  return "indexing " + std::string(fileName) + " ...";
}

}  // namespace

RunCallWaits::RunCallWaits(Screen& screen, DosFileSystem& dos, FileTable& files,
                           MessageSink* messageEcho)
    : screen_(screen), dos_(dos), files_(files), messageEcho_(messageEcho) {
  dos_.waitWith(this);
}

RunCallWaits::~RunCallWaits() {
  // Withdraws the pointer given in the constructor, which would dangle once this object is gone.
  dos_.waitWith(nullptr);
}

void RunCallWaits::beforeWait() {
  // A file whose own write waits is left to that write.
  files_.writeAll();
  screen_.display().syncPage();
  // Last, so that an end asked for here comes after the pending lines and the page have been dealt
  // with.
  answerSignals();
}

void RunCallWaits::answerSignals() {
  screen_.checkBreak();
}

void RunCallWaits::lockAwaited(std::string_view fileName) {
  say(lockWaitMessage(fileName));
}

void RunCallWaits::indexing(std::string_view fileName) {
  say(indexingMessage(fileName));
}

void RunCallWaits::say(const std::string& message) {
  if (messageEcho_ != nullptr) {
    messageEcho_->writeLine(message);
    return;
  }
  screen_.showField(MessageLine, message);
  screen_.display().syncPage();
}

}  // namespace tkrx
