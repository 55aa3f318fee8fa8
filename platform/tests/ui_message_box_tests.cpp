// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes answered by the tests' hooks, and boxes written to standard error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QWindow>

#include <memory>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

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

// The Qt box on the screen while a box script runs.
QMessageBox* ShownQtBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// What a script saw of the Qt box.
struct BoxLook {
  bool found = false;
  int width = 0;
  int captionWidth = 0;  // of the caption in the box's font, bold as title bars have it
  Qt::WindowFlags flags;
  QWindow* over = nullptr;  // the window it is transient for
};

// A title bar shows the caption beside the window menu's icon and the close button: the box is
// wide enough for all of it, whatever its text, so the caption is never cut to "I...".
TEST_F(MessageBoxes, ABoxIsWideEnoughForItsWholeCaption) {
  const char* captions[] = {"Information", "Error", "Tumbix",
                            "A caption far longer than the text of its box"};
  for (const char* caption : captions) {
    auto look = std::make_shared<BoxLook>();
    platform_test::QueueBoxScript([look](const platform_test::ShownBox&) {
      QMessageBox* box = ShownQtBox();
      if (box == nullptr) return IDOK;
      look->found = true;
      look->width = box->width();
      QFont font = box->font();
      font.setBold(true);
      look->captionWidth = QFontMetrics(font).horizontalAdvance(box->windowTitle());
      return IDOK;
    });
    MessageBox(nullptr, "P A U S E", caption, MB_OK | MB_ICONASTERISK | MB_TASKMODAL);
    ASSERT_TRUE(look->found) << caption;
    EXPECT_GE(look->width, look->captionWidth + 100) << caption;
  }
}

// Every box is a dialog of the window it stands over: the owner's window, and for a box
// without owner the program's window that is shown; no minimise or maximise buttons.
TEST_F(MessageBoxes, ABoxIsATransientDialogOfTheProgramsWindow) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "BoxOwnerTest";
  RegisterClass(&wc);
  HWND main = CreateWindow("BoxOwnerTest", "Main", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                           0, ProgramInstance(), nullptr);
  ShowWindow(main, SW_SHOW);
  SetFocus(main);
  platform_test::RunFor(20);
  for (HWND owner : {main, static_cast<HWND>(nullptr)}) {
    auto look = std::make_shared<BoxLook>();
    platform_test::QueueBoxScript([look](const platform_test::ShownBox&) {
      QMessageBox* box = ShownQtBox();
      if (box == nullptr) return IDOK;
      look->found = true;
      look->flags = box->windowFlags();
      look->over =
          box->windowHandle() != nullptr ? box->windowHandle()->transientParent() : nullptr;
      return IDOK;
    });
    MessageBox(owner, "P A U S E", "Information", MB_OK | MB_ICONASTERISK | MB_TASKMODAL);
    ASSERT_TRUE(look->found);
    EXPECT_EQ(look->over, platform::FrameWidget(main)->windowHandle()) << "owner " << owner;
    EXPECT_EQ(look->flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(look->flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(look->flags & Qt::WindowMaximizeButtonHint);
  }
}

}  // namespace
