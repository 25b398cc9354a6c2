/*
 * Checks lastLines by the set of lines it gives for files of known bytes: where the look back
 * stops, and how lines cut by a block's start are joined. linesOf writes the bytes, opens the file
 * and passes on its handle and size, while NumberOrder supplies the keys compared with the
 * earliest one.
 */
#include "files/look_back.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

// Lines "KEY TEXT", keyed by their number; others have no key.
class NumberOrder final : public LineOrder {
 public:
  std::optional<std::int64_t> keyOf(std::string_view line) const override {
    // A line without a leading digit is still taken but cannot end the look, as "note" shows
    // below.
    if (line.empty() || line[0] < '0' || line[0] > '9') {
      return std::nullopt;
    }
    return std::stoll(std::string(line.substr(0, line.find(' '))));
  }
};

class LookBackTest : public ::testing::Test {
 protected:
  std::unordered_set<std::string> linesOf(const std::string& bytes,
                                          std::optional<std::int64_t> earliest) {
    directory.write("H.TXT", bytes);
    const int handle = dos.open(hostPathOf("H.TXT")).value;
    auto lines = lastLines(dos, handle, static_cast<std::int64_t>(bytes.size()), order, earliest);
    dos.close(handle);
    return lines;
  }

  TestDirectory directory;
  DosFileSystem dos;
  NumberOrder order;
};

using Lines = std::unordered_set<std::string>;

TEST_F(LookBackTest, TheLookEndsAtTheFirstLineBeforeTheEarliestKey) {
  const std::string history = "1 a\r\n2 b\r\n3 c\r\nnote\r\n3 d\r\n4 e\r\n";
  // Read from the end, 4 and 3 are not before 3 and "note" has no key; 2 is before 3, so "2 b" is
  // taken and "1 a" is not reached.
  EXPECT_EQ(linesOf(history, 3), (Lines{"2 b", "3 c", "note", "3 d", "4 e"}));
  EXPECT_EQ(linesOf(history, 5), (Lines{"4 e"}));
  EXPECT_EQ(linesOf(history, 1), (Lines{"1 a", "2 b", "3 c", "note", "3 d", "4 e"}));
  EXPECT_EQ(linesOf(history, std::nullopt), linesOf(history, 1));
  EXPECT_EQ(linesOf("", 1), Lines{});
}

TEST_F(LookBackTest, ALineOutOfOrderHidesTheLinesBeforeIt) {
  // 5 came after 2: a repeat of "5 x" further back is not looked for.
  EXPECT_EQ(linesOf("5 x\r\n2 y\r\n", 5), (Lines{"2 y"}));
}

TEST_F(LookBackTest, LinesAcrossTheBlocksReadBackAreWhole) {
  std::string history;
  Lines expected;
  for (int n = 0; n < 8000; ++n) {
    const std::string line = "7 line " + std::to_string(n) + std::string(n % 37, 'x');
    history += line + "\r\n";
    expected.insert(line);
  }
  history += "8 last without its line end";
  expected.insert("8 last without its line end");
  // More than three blocks, so the look takes at least four and has to join lines across their
  // borders.
  EXPECT_GT(history.size(), 3u * 64 * 1024);
  EXPECT_EQ(linesOf(history, 7), expected);
  EXPECT_EQ(linesOf("0 start\r\n" + history, 7).count("0 start"), 1u);
}

}  // namespace
}  // namespace tkrx
