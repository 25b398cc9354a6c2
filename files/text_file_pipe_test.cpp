#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "files/text_file.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

// A named pipe whose writer sends its lines one at a time.
class TextFilePipeTest : public ::testing::Test {
 protected:
  TextFilePipeTest() {
    EXPECT_EQ(mkfifo("PIPE", 0600), 0);
    name.store("PIPE");
  }

  void send(int handle, std::string_view bytes) {
    ASSERT_EQ(::write(handle, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  TestDirectory directory;
  DosFileSystem dos;
  FileTable files{dos};
  FixedText name{60};
};

TEST_F(TextFilePipeTest, ALineIsReadOnceItsLineEndHasComeNotTheNextByte) {
  std::atomic<bool> secondSent = false;
  std::atomic<bool> readOn = false;
  std::thread writer([&] {
    const int handle = ::open("PIPE", O_WRONLY);
    send(handle, "TITLE\r\nONE\r\n");
    // The next line waits for the reader to have taken ONE, or, should a read wait for it,
    // goes after a while, so that the test ends all the same.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!readOn && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    secondSent = true;
    send(handle, "TWO\r\n");
    ::close(handle);
  });
  TextFile pipe(files, name, 76);
  pipe.rewind();
  pipe.readNext();
  ASSERT_FALSE(pipe.atEnd());
  pipe.readNext();
  EXPECT_EQ(pipe.record().view().substr(0, 4), "ONE ");
  EXPECT_FALSE(secondSent) << "ONE waited for the next line";
  EXPECT_FALSE(pipe.atEnd());
  readOn = true;
  pipe.readNext();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  EXPECT_EQ(pipe.record().view().substr(0, 4), "TWO ");
  EXPECT_FALSE(pipe.atEnd());
  // The read that gives nothing finds the end, and leaves the record as it was.
  pipe.readNext();
  EXPECT_EQ(files.errorCode(), DosError::endOfFile);
  EXPECT_EQ(pipe.record().view().substr(0, 4), "TWO ");
  EXPECT_TRUE(pipe.atEnd());
  writer.join();
}

TEST_F(TextFilePipeTest, ACtrlZAtHandEndsAPipeAtOnce) {
  std::thread writer([&] {
    const int handle = ::open("PIPE", O_WRONLY);
    send(handle, "TITLE\r\nONE\r\n\x1aREST\r\n");
    ::close(handle);
  });
  TextFile pipe(files, name, 76);
  pipe.rewind();
  pipe.readNext();
  pipe.readNext();
  EXPECT_EQ(pipe.record().view().substr(0, 4), "ONE ");
  EXPECT_TRUE(pipe.atEnd());
  writer.join();
}

}  // namespace
}  // namespace tkrx
