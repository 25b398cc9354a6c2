/*
 * Runs the device error prompt over the main screen with scripted keys and checks the page as it
 * stood at the key wait, the choice returned and the page afterwards. The fixture opens the screen
 * and keeps a copy of its page; answer() loads the keys, builds a failure and calls the prompt,
 * which reads keys until one is accepted. A script therefore has to end in an R or A key.
 */
#include "screen/device_error_prompt.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video_test_support.h"
#include "screen/main_screen.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

// The prompt over the main screen, answered by scripted keys.
class DeviceErrorPromptTest : public ::testing::Test, protected WatchedScreen {
 protected:
  DeviceErrorPromptTest() {
    screen.openScreen(MainScreen);
    before = page;
  }

  // Drive A and a full disk are fixed, so the expected texts can be too; only the operation
  // varies.
  DeviceChoice answer(std::vector<WaitStep> steps, FileOperation operation = FileOperation::write) {
    keys.play(std::move(steps));
    DeviceFailure failure;
    failure.operation = operation;
    failure.drive = 'A';
    failure.reason = DeviceReason::diskFull;
    failure.fileName = "A:PRICES.PRN";
    return deviceErrorPrompt(screen, failure);
  }

  VideoPage before;
};

TEST_F(DeviceErrorPromptTest, ShowsTheFailureTheReasonAndTheChoices) {
  // The low byte of the key code is the character, 0x72 for r; the high byte is the scan code.
  EXPECT_EQ(answer({WaitStep::key(0x1372)}), DeviceChoice::retry);
  ASSERT_EQ(keys.seen.size(), 1u);
  const VideoPage& shown = keys.seen[0];
  EXPECT_EQ(pageText(shown, 8, 12, 13), "\xC9\xCD");
  // The box is 54 wide from column 12, so its right edge is at 12 + 54 - 1 = 65.
  EXPECT_EQ(pageText(shown, 8, 64, 65), "\xCD\xBB");
  EXPECT_EQ(pageText(shown, 10, 14, 42), "Error on disk A: during write");
  EXPECT_EQ(pageText(shown, 11, 14, 23), "Disk full ");
  EXPECT_EQ(pageText(shown, 12, 14, 20), "Action:");
  EXPECT_EQ(pageText(shown, 12, 30, 62), "(R)etry  - After Correcting Error");
  EXPECT_EQ(pageText(shown, 13, 30, 57), "(A)bort  - End This Program!");
  EXPECT_EQ(pageText(shown, 15, 12, 12), "\xC8");
  EXPECT_EQ(pageText(shown, 15, 65, 66), "\xBC\xB0");
  // The shadow lies one row below the box and one column to the right, columns 13 to 66: 54 cells.
  EXPECT_EQ(pageText(shown, 16, 13, 66), std::string(54, '\xB0'));
  // Only the letter at column 31 blinks: 0x4F with bit 7 set is 0xCF.
  EXPECT_EQ(pageAttributes(shown, 12, 30, 32), (std::vector<int>{0x4F, 0xCF, 0x4F}));
  EXPECT_EQ(pageAttributes(shown, 13, 30, 32), (std::vector<int>{0x4F, 0xCF, 0x4F}));
  EXPECT_EQ(shown.cell(10, 14).attribute, 0x4F);
}

TEST_F(DeviceErrorPromptTest, AReadFailureSaysSo) {
  answer({WaitStep::key(0x1E61)}, FileOperation::read);
  EXPECT_EQ(pageText(keys.seen[0], 10, 14, 41), "Error on disk A: during read");
}

TEST_F(DeviceErrorPromptTest, RAndAAnswerInEitherCaseAndOtherKeysBeep) {
  struct Case {
    std::vector<WaitStep> steps;
    DeviceChoice choice;
    int beeps;
  };
  // In the last case x and Enter beep once each before A is accepted.
  const Case cases[] = {
      {{WaitStep::key(0x1372)}, DeviceChoice::retry, 0},
      {{WaitStep::key(0x1352)}, DeviceChoice::retry, 0},
      {{WaitStep::key(0x1E61)}, DeviceChoice::abort, 0},
      {{WaitStep::key(0x2D78), WaitStep::key(0x1C0D), WaitStep::key(0x1E41)},
       DeviceChoice::abort,
       2},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the count has to start again for each.
    speaker.rings = 0;
    EXPECT_EQ(answer(c.steps), c.choice);
    EXPECT_EQ(speaker.rings, c.beeps);
    EXPECT_EQ(pageText(page, 10, 14, 42), pageText(before, 10, 14, 42)) << "the screen is back";
  }
}

TEST_F(DeviceErrorPromptTest, CtrlBreakWaitsUntilTheAnswer) {
  // The idle step brings the break while the prompt waits; the R after it still answers.
  EXPECT_EQ(answer({WaitStep::idleWithBreak(1), WaitStep::key(0x1372)}), DeviceChoice::retry);
  EXPECT_EQ(keys.seen.size(), 1u) << "no stop prompt came between";
}

// A reason without a row in the table would read as "General failure", so a new one needs a row
// there and a line here.
TEST(DeviceReasonTextTest, EachReasonHasItsText) {
  EXPECT_EQ(deviceReasonText(DeviceReason::writeProtected), "Write to write-protected disk");
  EXPECT_EQ(deviceReasonText(DeviceReason::notReady), "Device not ready");
  EXPECT_EQ(deviceReasonText(DeviceReason::diskFull), "Disk full");
  EXPECT_EQ(deviceReasonText(DeviceReason::locked), "Locked by another program");
  EXPECT_EQ(deviceReasonText(DeviceReason::noLock), "Disk cannot lock files");
  EXPECT_EQ(deviceReasonText(DeviceReason::generalFailure), "General failure");
}

}  // namespace
}  // namespace tkrx
