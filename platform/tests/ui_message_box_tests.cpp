// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes answered by the tests' hooks, and boxes written to standard error.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

class MessageBoxes : public testing::Test {
 protected:
  void SetUp() override { platform_test::Reset(); }
  void TearDown() override {
    UseConsoleMessageBoxes(false);
    platform_test::Reset();
  }
};

struct AnswerCase {
  UINT flags;
  int queued;  // 0: none
  int expected;
};

TEST_F(MessageBoxes, AQueuedAnswerIsThePressedButtonAndNoneGivesTheFirst) {
  const AnswerCase cases[] = {
      {MB_OK, 0, IDOK},
      {MB_YESNOCANCEL | MB_ICONHAND, IDNO, IDNO},
      {MB_YESNOCANCEL | MB_ICONHAND, IDCANCEL, IDCANCEL},
      {MB_YESNOCANCEL, 0, IDYES},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDCANCEL, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, 0, IDRETRY},
      {MB_OKCANCEL, IDCANCEL, IDCANCEL},
  };
  for (const AnswerCase& c : cases) {
    if (c.queued != 0) platform_test::QueueBoxAnswer(c.queued);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.flags | MB_TASKMODAL), c.expected)
        << c.flags;
  }
  EXPECT_EQ(platform_test::ShownBoxes().size(), std::size(cases));
}

TEST_F(MessageBoxes, EachBoxIsRecordedWithCaptionTextFlagsAndAnswer) {
  platform_test::QueueBoxAnswer(IDNO);
  MessageBox(nullptr, "SHAPES.FIG not saved. Save?", "Information",
             MB_YESNOCANCEL | MB_ICONHAND | MB_TASKMODAL);
  MessageBox(nullptr, "P A U S E", "Information", MB_OK | MB_ICONASTERISK | MB_TASKMODAL);
  const auto& boxes = platform_test::ShownBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Information");
  EXPECT_EQ(boxes[0].text, "SHAPES.FIG not saved. Save?");
  EXPECT_EQ(boxes[0].flags, MB_YESNOCANCEL | MB_ICONHAND | MB_TASKMODAL);
  EXPECT_EQ(boxes[0].answer, IDNO);
  EXPECT_EQ(boxes[1].answer, IDOK);
  platform_test::ClearShownBoxes();
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

TEST_F(MessageBoxes, AScriptSeesTheBoxWhileItIsShownAndGivesTheAnswer) {
  std::string seen;
  platform_test::QueueBoxScript([&](const platform_test::ShownBox& box) {
    seen = box.caption + "|" + box.text;
    return IDRETRY;
  });
  EXPECT_EQ(
      MessageBox(nullptr, "Too many clocks or timers!", "Tumbix", MB_RETRYCANCEL | MB_TASKMODAL),
      IDRETRY);
  EXPECT_EQ(seen, "Tumbix|Too many clocks or timers!");
}

TEST_F(MessageBoxes, ConsoleBoxesWriteCaptionAndTextAndAnswerTheFirstButton) {
  UseConsoleMessageBoxes(true);
  testing::internal::CaptureStderr();
  int answer = MessageBox(nullptr, "Error in figure file \"x.fig\".", "Error", MB_YESNOCANCEL);
  std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(written, "Error: Error in figure file \"x.fig\".\n");
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
}

TEST_F(MessageBoxes, BeepsAreCounted) {
  EXPECT_TRUE(MessageBeep(0));
  EXPECT_TRUE(MessageBeep(0));
  EXPECT_EQ(platform_test::BeepCount(), 2);
  platform_test::Reset();
  EXPECT_EQ(platform_test::BeepCount(), 0);
}

}  // namespace
