// SPDX-License-Identifier: GPL-3.0-or-later
// Input through the real Qt path: key and mouse events of Qt become messages in the queue.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/internal.h"
#include "platform/tests/core_fixture.h"

namespace core_test {
namespace {

// Gives each test one shown main window and an empty log. A test hands Qt events straight to a
// client widget, lets ProcessPending or RunFor dispatch the messages they left in the queue, and
// then reads the log.
class InputTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    main_ = TopLevel(400, 300);
    // Dispatches what making and showing the window queued, so that the log cleared next holds
    // only what the test itself causes.
    platform_test::ProcessPending();
    Log().clear();
  }

  void Key(QEvent::Type type, int key, const QString& text = {}, bool autoRepeat = false,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event may live on the stack because sendEvent delivers it before it returns and does not
    // take ownership.
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QCoreApplication::sendEvent(platform::ClientWidget(main_), &event);
  }

  // Takes the messages of all windows, so tests check hwnd where the receiver matters. The entries
  // are copies and stay valid while the log grows.
  std::vector<Seen> Of(UINT message) {
    std::vector<Seen> found;
    for (const Seen& s : Log()) {
      if (s.message == message) found.push_back(s);
    }
    return found;
  }

  HWND main_ = nullptr;
};

struct KeyCase {
  int qtKey;
  UINT virtualKey;
};
class KeyMapTest : public InputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMapTest, QtKeyBecomesItsVirtualKey) {
  Key(QEvent::KeyPress, GetParam().qtKey);
  platform_test::ProcessPending();
  auto downs = Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, main_);
  EXPECT_EQ(downs[0].wParam, GetParam().virtualKey);
}

// The function keys are numbered in a row: F1 is 112, so F12 is 112 + 11 = 123. A letter's virtual
// key is its capital's character code.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest,
                         testing::Values(KeyCase{Qt::Key_Escape, 27}, KeyCase{Qt::Key_Left, 37},
                                         KeyCase{Qt::Key_Up, 38}, KeyCase{Qt::Key_Right, 39},
                                         KeyCase{Qt::Key_Down, 40}, KeyCase{Qt::Key_F1, 112},
                                         KeyCase{Qt::Key_F2, 113}, KeyCase{Qt::Key_F12, 123},
                                         KeyCase{Qt::Key_A, 'A'}));

// Three presses must stay three messages: repeats are neither merged nor dropped, and only the
// events that Qt marks as auto-repeat carry the bit.
TEST_F(InputTest, AutoRepeatGivesMoreKeyDownsMarkedAsRepeats) {
  Key(QEvent::KeyPress, Qt::Key_Left);
  Key(QEvent::KeyPress, Qt::Key_Left, {}, true);
  Key(QEvent::KeyPress, Qt::Key_Left, {}, true);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  platform_test::ProcessPending();
  auto downs = Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 3u);
  EXPECT_FALSE(downs[0].lParam & platform::KEY_REPEAT_BIT);
  EXPECT_TRUE(downs[2].lParam & platform::KEY_REPEAT_BIT);
  EXPECT_EQ(Of(WM_KEYUP).size(), 1u);
}

TEST_F(InputTest, SpaceGivesItsCharacterThroughTranslateMessage) {
  Key(QEvent::KeyPress, Qt::Key_Space, " ");
  platform_test::ProcessPending();
  auto chars = Of(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, WPARAM(' '));
}

TEST_F(InputTest, KeysGoToTheFocusWindowOfThatTopLevelWindow) {
  HWND child = Child(main_, 0, 0, 50, 50);
  SetFocus(child);
  // Drops what making the child and moving the focus logged. The key below still goes to the main
  // window's widget, so only the layer's focus can bring it to the child.
  Log().clear();
  Key(QEvent::KeyPress, Qt::Key_Right);
  platform_test::ProcessPending();
  EXPECT_EQ(CountOf(child, WM_KEYDOWN), 1);
  EXPECT_EQ(CountOf(main_, WM_KEYDOWN), 0);
}

// Alt turns a key down into WM_SYSKEYDOWN, so of the two presses only F2 is counted under
// WM_KEYDOWN.
TEST_F(InputTest, ModifierStateTravelsWithTheKey) {
  Key(QEvent::KeyPress, Qt::Key_F2, {}, false, Qt::ShiftModifier);
  Key(QEvent::KeyPress, Qt::Key_F3, {}, false, Qt::AltModifier);
  platform_test::ProcessPending();
  auto downs = Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_TRUE(downs[0].lParam & platform::KEY_SHIFT_BIT);
  auto sys = Of(WM_SYSKEYDOWN);
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(sys[0].wParam, WPARAM(VK_F3));
  EXPECT_TRUE(sys[0].lParam & platform::KEY_ALT_BIT);
}

TEST_F(InputTest, AltF4ClosesTheWindow) {
  Key(QEvent::KeyPress, Qt::Key_F4, {}, false, Qt::AltModifier);
  platform_test::ProcessPending();
  EXPECT_FALSE(IsWindow(main_));
}

TEST_F(InputTest, MousePressOnATransparentChildReachesItsParent) {
  HWND field = Child(main_, 84, 2, 100, 100, WS_CAPTION);
  // From now on the field answers WM_NCHITTEST with HTTRANSPARENT, which passes the mouse on to
  // the window beneath it.
  SetWindowWord(field, 0, kTransparent);
  Log().clear();
  QPointF where(10, 30);  // in the field's client widget
  QMouseEvent press(QEvent::MouseButtonPress, where, where, Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(platform::ClientWidget(field), &press);
  platform_test::ProcessPending();
  // The point must arrive in the parent's client coordinates: (10, 30) in the field becomes (95,
  // 53) in the main window.
  auto downs = Of(WM_RBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, main_);
  // The field's client area starts 1 + 20 pixels below its top at 2, and 1 pixel right of 84.
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(84 + 1 + 10, 2 + 21 + 30));
}

TEST_F(InputTest, DisabledWindowGetsNoKeys) {
  EnableWindow(main_, FALSE);
  // Disabling the window may log messages of its own; they are dropped before the key is sent.
  Log().clear();
  Key(QEvent::KeyPress, Qt::Key_Left);
  platform_test::ProcessPending();
  EXPECT_EQ(CountOf(main_, WM_KEYDOWN), 0);
}

// Held arrow keys with the layer's own repeat, timed on the layer's stopped clock: the press, then
// a repeat after the delay and one every interval while the key stays down, and none after the
// release. The desktop's own auto-repeat events of those keys are left out.
class KeyRepeatTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Stopped only after the window is up. From here time moves only as the test says, so repeats
    // can be counted exactly.
    platform_test::StopClock();
  }
  // Puts back no held repeat and the four arrows as repeated keys, so that a test's settings do
  // not reach the next one.
  void TearDown() override {
    SetHeldKeyRepeat(0, 0);
    SetRepeatedKeys({VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN});
    InputTest::TearDown();
  }

  // Counts over the whole log since SetUp, so successive calls give running totals. The layer's
  // own repeats and the desktop's carry the same bit and are counted alike.
  int Repeats() {
    int repeats = 0;
    for (const Seen& s : Of(WM_KEYDOWN)) {
      EXPECT_EQ(s.hwnd, main_);
      if (s.lParam & platform::KEY_REPEAT_BIT) ++repeats;
    }
    return repeats;
  }
};

struct RepeatCase {
  const char* name;
  int delay;
  int interval;
  int heldFor;  // milliseconds between press and release
  int repeats;  // repeats that come while the key is held
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class HeldKeyTest : public KeyRepeatTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(HeldKeyTest, RepeatsAfterTheDelayEveryIntervalUntilReleased) {
  const RepeatCase& c = GetParam();
  SetHeldKeyRepeat(c.delay, c.interval);
  Key(QEvent::KeyPress, Qt::Key_Left);
  platform_test::ProcessPending();
  // Stops one millisecond short of the first repeat; with a delay of 1 this runs for 0.
  platform_test::RunFor(c.delay - 1);
  EXPECT_EQ(Repeats(), 0) << "before the delay";
  // Were this event let through, the count below would be one too high, 7 instead of 6 in the
  // first case.
  Key(QEvent::KeyPress, Qt::Key_Left, {}, true);  // the desktop's own repeat
  // Runs the rest of the hold: 300 - 149 = 151 in the first case, with repeats at 150, 180, 210,
  // 240, 270 and 300. Held for 179, only the one at 150 comes.
  platform_test::RunFor(c.heldFor - (c.delay - 1));
  EXPECT_EQ(Repeats(), c.repeats);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  platform_test::RunFor(1000);
  EXPECT_EQ(Repeats(), c.repeats) << "after the release";
  // The one more is the press itself, which carries no repeat bit.
  EXPECT_EQ(Of(WM_KEYDOWN).size(), std::size_t(c.repeats) + 1);
  ASSERT_EQ(Of(WM_KEYUP).size(), 1u);
  // With the key up last in the log, no repeat came after it.
  EXPECT_EQ(Log().back().message, UINT(WM_KEYUP));
}

// Repeats fall due at delay, delay + interval, ... up to the time of the release.
INSTANTIATE_TEST_SUITE_P(Cases, HeldKeyTest,
                         testing::Values(RepeatCase{"Delay150Rate30Held300", 150, 30, 300, 6},
                                         RepeatCase{"Delay150Rate30Held179", 150, 30, 179, 1},
                                         RepeatCase{"ReleasedBeforeTheDelay", 400, 50, 399, 0},
                                         RepeatCase{"Delay1Rate1Held10", 1, 1, 10, 10}),
                         [](const testing::TestParamInfo<RepeatCase>& test) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(test.param.name);
                         });

TEST_F(KeyRepeatTest, WithoutTheSettingTheDesktopRepeatsTheKey) {
  Key(QEvent::KeyPress, Qt::Key_Right);
  platform_test::RunFor(2000);
  EXPECT_EQ(Repeats(), 0);
  Key(QEvent::KeyPress, Qt::Key_Right, {}, true);
  Key(QEvent::KeyPress, Qt::Key_Right, {}, true);
  platform_test::ProcessPending();
  EXPECT_EQ(Repeats(), 2);
}

// The single repeat is the desktop's event. Had the layer repeated the space bar too, many more
// would have come from 150 milliseconds on.
TEST_F(KeyRepeatTest, OtherKeysKeepTheDesktopRepeat) {
  SetHeldKeyRepeat(150, 30);
  Key(QEvent::KeyPress, Qt::Key_Space, " ");
  Key(QEvent::KeyPress, Qt::Key_Space, " ", true);
  platform_test::RunFor(1000);
  EXPECT_EQ(Repeats(), 1);
}

TEST_F(KeyRepeatTest, TheKeysChosenForTheRepeatRepeatInPlaceOfTheArrows) {
  SetRepeatedKeys({'A'});
  SetHeldKeyRepeat(150, 30);
  Key(QEvent::KeyPress, Qt::Key_A, "a");
  platform_test::RunFor(200);  // repeats at 150 and 180
  Key(QEvent::KeyRelease, Qt::Key_A, "a");
  EXPECT_EQ(Repeats(), 2);
  Key(QEvent::KeyPress, Qt::Key_Left);
  platform_test::RunFor(1000);
  EXPECT_EQ(Repeats(), 2) << "the arrow waits for the desktop's repeat";
}

// The next repeat would be due at 210, but the space bar comes at 200. Its own press has no repeat
// bit, so the total stays at 2.
TEST_F(KeyRepeatTest, PressingAnotherKeyEndsTheRepeat) {
  SetHeldKeyRepeat(150, 30);
  Key(QEvent::KeyPress, Qt::Key_Down);
  platform_test::RunFor(200);  // repeats at 150 and 180
  Key(QEvent::KeyPress, Qt::Key_Space, " ");
  platform_test::RunFor(1000);
  EXPECT_EQ(Repeats(), 2);
}

TEST_F(KeyRepeatTest, LosingTheFocusEndsTheRepeat) {
  SetHeldKeyRepeat(150, 30);
  Key(QEvent::KeyPress, Qt::Key_Up);
  platform_test::RunFor(160);  // the repeat at 150
  // The event is sent by hand, so the test does not depend on the desktop really moving the focus.
  // It comes before the repeat due at 180.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(platform::ClientWidget(main_), &out);
  platform_test::RunFor(1000);
  EXPECT_EQ(Repeats(), 1);
}

}  // namespace
}  // namespace core_test
