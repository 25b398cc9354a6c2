#pragma once

#include <string>
#include <string_view>

#include "files/file_table.h"
#include "platform/dos/file_services.h"
#include "platform/message_sink.h"
#include "screen/screen.h"

namespace tkrx {

// The run's answer while a file call waits for another program: every converted line is in
// its file and the page is on the terminal first (so a pipe that pauses shows its last quote
// everywhere at once), the signals are answered as at every decision (the stop prompt on a
// terminal, an end asked for ends the run), and a long wait for a lock (or the build of a large
// file's index) is said: on the message echo
// without a terminal (one is given), else in the window's message line.
class RunCallWaits final : public CallWaits {
 public:
  RunCallWaits(Screen& screen, DosFileSystem& dos, FileTable& files, MessageSink* messageEcho);
  ~RunCallWaits() override;
  RunCallWaits(const RunCallWaits&) = delete;
  RunCallWaits& operator=(const RunCallWaits&) = delete;

  void beforeWait() override;
  void answerSignals() override;
  void lockAwaited(std::string_view fileName) override;
  void indexing(std::string_view fileName) override;

 private:
  // On the message echo, else in the message line.
  void say(const std::string& message);

  Screen& screen_;
  DosFileSystem& dos_;
  FileTable& files_;
  MessageSink* messageEcho_;
};

}  // namespace tkrx
