// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and the beep.
//
// A box is a real Qt message box, task-modal (Qt's application modality) when it has no
// owner or asks for MB_TASKMODAL or MB_SYSTEMMODAL, else modal to its owner's window. It runs
// in the layer's loop primitive, so that timers and posted messages keep arriving while it
// waits, and gives the id of the button pressed; closing it counts as its Cancel button, or
// as OK for a box that has only OK.
//
// Without a person: UseConsoleMessageBoxes writes each box to standard error as one
// "caption: text" line and answers it with its first button (the command-line figure check
// runs without a display). In a test run the box is built and shown as for a user, then
// answered from the test's queue (an answer or a script) or else with its first button.
// Every box shown is recorded for the tests.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/test_hooks.h"

namespace {

struct BoxState {
  bool console = false;
  bool testRun = false;
  std::deque<int> answers;                       // queued by tests
  std::deque<platform_test::BoxScript> scripts;  // queued by tests
  std::vector<platform_test::ShownBox> shown;
  int beeps = 0;
};

BoxState& State() {
  static BoxState state;
  return state;
}

// The buttons of each kind of box, first button first, with the Qt button that shows each.
struct BoxButton {
  int id;
  QMessageBox::StandardButton qt;
};

std::vector<BoxButton> ButtonsOf(UINT flags) {
  switch (flags & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, QMessageBox::Abort},
              {IDRETRY, QMessageBox::Retry},
              {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL:
      return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL: return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    default: return {{IDOK, QMessageBox::Ok}};
  }
}

QMessageBox::Icon IconOf(UINT flags) {
  switch (flags & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The answer of a box closed without a button: Cancel where there is one, else the only button.
int CloseAnswer(const std::vector<BoxButton>& buttons) {
  for (const BoxButton& button : buttons)
    if (button.id == IDCANCEL) return IDCANCEL;
  return buttons.front().id;
}

int AnswerOf(QMessageBox& box, const std::vector<BoxButton>& buttons) {
  for (const BoxButton& button : buttons)
    if (box.clickedButton() != nullptr && box.clickedButton() == box.button(button.qt))
      return button.id;
  return CloseAnswer(buttons);
}

void Build(QMessageBox& box, const platform_test::ShownBox& shown,
           const std::vector<BoxButton>& buttons) {
  box.setWindowTitle(QString::fromStdString(shown.caption));
  box.setText(QString::fromStdString(shown.text));
  box.setIcon(IconOf(shown.flags));
  for (const BoxButton& button : buttons) box.addButton(button.qt);
  std::size_t defaultIndex = (shown.flags & MB_DEFBUTTON2) != 0 && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[defaultIndex].qt);
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
    box.setEscapeButton(cancel);
  else if (buttons.size() == 1)
    box.setEscapeButton(box.button(buttons.front().qt));
}

QWidget* OwnerWidget(HWND owner, UINT flags) {
  if ((flags & (MB_TASKMODAL | MB_SYSTEMMODAL)) != 0) return nullptr;
  platform::Window* window = platform::FromHandle(owner);
  if (window == nullptr) return nullptr;
  return platform::FrameWidget(platform::HandleOf(platform::TopLevelOf(window)));
}

// Shows the box to a person and waits in the layer's loop until a button ends it. The box
// lives on the heap: when its owner is destroyed meanwhile (by a timer's handler, say), Qt
// takes the box with it, and that counts as closing it.
int RunForPerson(const platform_test::ShownBox& shown, const std::vector<BoxButton>& buttons) {
  QWidget* parent = OwnerWidget(shown.owner, shown.flags);
  QPointer<QMessageBox> box = new QMessageBox(parent);
  Build(*box, shown, buttons);
  box->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  bool finished = false;
  QObject::connect(box, &QMessageBox::finished, box, [&finished] { finished = true; });
  box->show();
  platform::RunLoopUntil([&] { return finished || !box || !box->isVisible(); });
  int answer = box ? AnswerOf(*box, buttons) : CloseAnswer(buttons);
  delete box.data();
  return answer;
}

// Shows the box as for a person, then presses the button of the test's answer.
int RunForTest(platform_test::ShownBox& shown, const std::vector<BoxButton>& buttons) {
  BoxState& state = State();
  QPointer<QMessageBox> box = new QMessageBox(OwnerWidget(shown.owner, shown.flags));
  Build(*box, shown, buttons);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  QApplication::processEvents();
  int answer = buttons.front().id;
  if (!state.scripts.empty()) {
    platform_test::BoxScript script = std::move(state.scripts.front());
    state.scripts.pop_front();
    answer = script(shown);
  } else if (!state.answers.empty()) {
    answer = state.answers.front();
    state.answers.pop_front();
  }
  if (!box) return answer;
  for (const BoxButton& button : buttons)
    if (button.id == answer) box->button(button.qt)->click();
  // An answer that the box has no button for is given back as it is: the test asked for it.
  if (box->clickedButton() != nullptr) answer = AnswerOf(*box, buttons);
  delete box.data();
  return answer;
}

void ForgetBoxes() {
  BoxState& state = State();
  state.answers.clear();
  state.scripts.clear();
  state.shown.clear();
  state.beeps = 0;
}

struct ResetRegistration {
  ResetRegistration() { platform::AddResetHook(ForgetBoxes); }
};
const ResetRegistration registration;

}  // namespace

namespace platform {

void MarkTestRun() { State().testRun = true; }
bool IsTestRun() { return State().testRun; }

}  // namespace platform

void UseConsoleMessageBoxes(bool on) { State().console = on; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  platform_test::ShownBox shown;
  shown.owner = owner;
  shown.caption = caption != nullptr ? caption : "Error";
  shown.text = text != nullptr ? text : "";
  shown.flags = flags;
  const std::vector<BoxButton> buttons = ButtonsOf(flags);
  BoxState& state = State();
  if (state.console) {
    std::fprintf(stderr, "%s: %s\n", shown.caption.c_str(), shown.text.c_str());
    std::fflush(stderr);
    shown.answer = buttons.front().id;
  } else {
    platform::EnsureApplication();
    shown.answer = state.testRun ? RunForTest(shown, buttons) : RunForPerson(shown, buttons);
  }
  state.shown.push_back(shown);
  return shown.answer;
}

BOOL MessageBeep(UINT) {
  ++State().beeps;
  if (!State().console) {
    platform::EnsureApplication();
    QApplication::beep();
  }
  return TRUE;
}

namespace platform_test {

void WaitForRealInput(bool on) { State().testRun = !on; }
void QueueBoxAnswer(int answer) { State().answers.push_back(answer); }
void QueueBoxScript(BoxScript script) { State().scripts.push_back(std::move(script)); }
const std::vector<ShownBox>& ShownBoxes() { return State().shown; }
void ClearShownBoxes() { State().shown.clear(); }
int BeepCount() { return State().beeps; }

}  // namespace platform_test
