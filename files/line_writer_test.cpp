#include "files/line_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/dos/file_services_test_support.h"
#include "platform/dos/path.h"

namespace tkrx {
namespace {

// The host's writes as they go out; the first failFirst of them fail with EIO.
class RecordedWrites final : public HostFileCalls {
 public:
  ssize_t write(int handle, const void* bytes, std::size_t count) override {
    if (failFirst > 0) {
      --failFirst;
      errno = EIO;
      return -1;
    }
    writes.emplace_back(static_cast<const char*>(bytes), count);
    return ::write(handle, bytes, count);
  }

  int failFirst = 0;
  std::vector<std::string> writes;
};

class LineWriterTest : public ::testing::Test {
 protected:
  int create(const char* dosName) {
    const DosResult<int> made = dos.create(hostPathOf(dosName));
    EXPECT_TRUE(made.ok());
    handles.push_back(made.value);
    return made.value;
  }

  ~LineWriterTest() override {
    for (const int handle : handles) {
      dos.close(handle);
    }
  }

  TestDirectory directory;
  RecordedWrites calls;
  DosFileSystem dos{calls};
  FileTable files{dos};
  FixedText name{60, "DATA.TXT"};
  std::vector<int> handles;
};

// A line written straight among the pending ones leaves the buffer as the same text added
// does, so the host gets the same writes: near the buffer's end, a writer of at most Most
// bytes without room for that many adds its line all the same where the line fits.
TEST_F(LineWriterTest, WrittenLinesGoOutInTheWritesOfAddedOnes) {
  constexpr int width = 50;
  constexpr std::size_t most = 200;
  LineWriter written(files, name, width);
  LineWriter added(files, name, width);
  const int writtenHandle = create("WRITTEN.TXT");
  const int addedHandle = create("ADDED.TXT");
  for (int n = 0; n < 5000; ++n) {
    const std::string text(static_cast<std::size_t>(n % 7 * 9), static_cast<char>('A' + n % 26));
    ASSERT_EQ(
        written.addWritten<most>(
            writtenHandle, [&](char* out) { return std::copy(text.begin(), text.end(), out); }),
        noError);
    ASSERT_EQ(added.addLine(addedHandle, text), noError);
  }
  ASSERT_EQ(written.writePending(writtenHandle, WriteFailure::asked), noError);
  ASSERT_EQ(added.writePending(addedHandle, WriteFailure::asked), noError);
  ASSERT_EQ(calls.writes.size() % 2, 0u);
  ASSERT_GT(calls.writes.size(), 4u);
  // The two writers' writes alternate: each filled its buffer at the same line.
  for (std::size_t n = 0; n + 1 < calls.writes.size(); n += 2) {
    EXPECT_EQ(calls.writes[n], calls.writes[n + 1]) << "write " << n / 2;
  }
}

// A failed write without a watch is given up: its code comes back once, and the lines are
// dropped, so that the next write holds only the lines added after it.
TEST_F(LineWriterTest, AFailedWriteGivesItsCodeOnceAndDropsItsLines) {
  LineWriter writer(files, name, 80);
  const int handle = create("DATA.TXT");
  ASSERT_EQ(writer.addLine(handle, "LOST"), noError);
  calls.failFirst = 1;
  EXPECT_NE(writer.writePending(handle, WriteFailure::asked), noError);
  EXPECT_FALSE(writer.hasPending());
  ASSERT_EQ(writer.addLine(handle, "KEPT   "), noError);
  EXPECT_EQ(writer.writePending(handle, WriteFailure::asked), noError);
  EXPECT_EQ(directory.read("DATA.TXT"), "KEPT\r\n");
}

}  // namespace
}  // namespace tkrx
