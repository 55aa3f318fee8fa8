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
//
// A task-modal box disables, while it shows, every top-level window of the program that was
// enabled, as a dialog disables its owner: each of them hears WM_ENABLE when the box opens and
// when it closes, and can tell that a box stands in front of it (the main window holds a game
// still meanwhile, even when the player clicks it).
#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "os/translation.h"
#include "platform/internal.h"
#include "platform/test_hooks/test_seams.h"

namespace {

struct BoxState {
  bool console = false;
  bool testRun = false;
  std::deque<int> answers;                  // queued by tests
  std::deque<platform::BoxScript> scripts;  // queued by tests
  std::vector<platform::ShownBox> shown;
  int beeps = 0;
};

BoxState& State() {
  static BoxState state;
  return state;
}

// The buttons of each kind of box, first button first, with the Qt button that shows each and
// its text: Qt's own English texts, given in the player's language as the program's texts are.
struct BoxButton {
  int id;
  QMessageBox::StandardButton qt;
  const char* text;
};

constexpr BoxButton kOk{IDOK, QMessageBox::Ok, N_("OK")};
constexpr BoxButton kCancel{IDCANCEL, QMessageBox::Cancel, N_("Cancel")};
constexpr BoxButton kYes{IDYES, QMessageBox::Yes, N_("&Yes")};
constexpr BoxButton kNo{IDNO, QMessageBox::No, N_("&No")};
constexpr BoxButton kAbort{IDABORT, QMessageBox::Abort, N_("Abort")};
constexpr BoxButton kRetry{IDRETRY, QMessageBox::Retry, N_("Retry")};
constexpr BoxButton kIgnore{IDIGNORE, QMessageBox::Ignore, N_("Ignore")};

std::vector<BoxButton> ButtonsOf(UINT flags) {
  switch (flags & 0x0F) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_RETRYCANCEL: return {kRetry, kCancel};
    default: return {kOk};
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

// Room that a window manager's title bar takes beside the caption: the window menu's icon, the
// close button and the margins, with some to spare for larger themes.
constexpr int kTitleBarRoom = 120;

// The box is made at least as wide as its title bar needs for the whole caption: a box
// narrower than its caption has it cut ("I..." for "Information").
void FitCaption(QMessageBox& box) {
  QFont font = box.font();
  font.setBold(true);
  const int needed = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

// A dialog-type window with a title and a close button only.
void MakeDialogWindow(QMessageBox& box) {
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void Build(QMessageBox& box, const platform::ShownBox& shown,
           const std::vector<BoxButton>& buttons) {
  box.setWindowTitle(QString::fromStdString(shown.caption));
  box.setText(QString::fromStdString(shown.text));
  box.setIcon(IconOf(shown.flags));
  for (const BoxButton& button : buttons)
    box.addButton(button.qt)->setText(QString::fromUtf8(Translate(button.text)));
  std::size_t defaultIndex = (shown.flags & MB_DEFBUTTON2) != 0 && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[defaultIndex].qt);
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
    box.setEscapeButton(cancel);
  else if (buttons.size() == 1)
    box.setEscapeButton(box.button(buttons.front().qt));
  MakeDialogWindow(box);
  FitCaption(box);
}

// The window the box stands over, as a dialog of it (transient for it, placed over it, without
// minimise and maximise buttons): its owner's top-level window; for a box without owner, the
// program's active window, else the top-level window of the program shown last.
QWidget* OwnerWidget(HWND owner) {
  if (platform::Window* window = platform::FromHandle(owner))
    return platform::FrameWidget(platform::HandleOf(platform::TopLevelOf(window)));
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && platform::WindowOfWidget(active) != nullptr) return active;
  const auto& windows = platform::AllWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    platform::Window* w = *it;
    if (platform::IsTopLevel(*w) && w->frame != nullptr && w->frame->isVisible()) return w->frame;
  }
  return nullptr;
}

// The window the box stood over is the active window again once the box is gone, as it was
// before: without a window manager nothing else would give it back.
void GiveBackActivation(QWidget* over) {
  if (over != nullptr && over->isVisible()) over->activateWindow();
}

// A task-modal box (and one without owner) blocks every window of the program; otherwise only
// its owner's.
Qt::WindowModality ModalityOf(HWND owner, UINT flags) {
  const bool taskModal = (flags & (MB_TASKMODAL | MB_SYSTEMMODAL)) != 0;
  return taskModal || platform::FromHandle(owner) == nullptr ? Qt::ApplicationModal
                                                             : Qt::WindowModal;
}

// Shows the box to a person and waits in the layer's loop until a button ends it. The box
// lives on the heap: when its owner is destroyed meanwhile (by a timer's handler, say), Qt
// takes the box with it, and that counts as closing it.
int RunForPerson(const platform::ShownBox& shown, const std::vector<BoxButton>& buttons) {
  QPointer<QWidget> over = OwnerWidget(shown.owner);
  QPointer<QMessageBox> box = new QMessageBox(over);
  Build(*box, shown, buttons);
  box->setWindowModality(ModalityOf(shown.owner, shown.flags));
  bool finished = false;
  QObject::connect(box, &QMessageBox::finished, box, [&finished] { finished = true; });
  box->show();
  platform::RunLoopUntil([&] { return finished || !box || !box->isVisible(); });
  int answer = box ? AnswerOf(*box, buttons) : CloseAnswer(buttons);
  delete box.data();
  GiveBackActivation(over);
  return answer;
}

// Shows the box as for a person, then presses the button of the test's answer.
int RunForTest(platform::ShownBox& shown, const std::vector<BoxButton>& buttons) {
  BoxState& state = State();
  QPointer<QWidget> over = OwnerWidget(shown.owner);
  QPointer<QMessageBox> box = new QMessageBox(over);
  Build(*box, shown, buttons);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  QApplication::processEvents();
  int answer = buttons.front().id;
  if (!state.scripts.empty()) {
    platform::BoxScript script = std::move(state.scripts.front());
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
  GiveBackActivation(over);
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

// Disables the enabled top-level windows while a task-modal box shows; enables them again.
class TopLevelsDisabled {
 public:
  explicit TopLevelsDisabled(bool taskModal) {
    if (!taskModal) return;
    for (Window* w : platform::AllWindows()) {
      if (platform::IsTopLevel(*w) && w->enabled) disabled_.push_back(platform::HandleOf(w));
    }
    for (HWND hwnd : disabled_) EnableWindow(hwnd, FALSE);
  }
  ~TopLevelsDisabled() {
    for (HWND hwnd : disabled_) {
      if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    }
  }
  TopLevelsDisabled(const TopLevelsDisabled&) = delete;
  TopLevelsDisabled& operator=(const TopLevelsDisabled&) = delete;

 private:
  std::vector<HWND> disabled_;
};

}  // namespace

namespace platform {

void SetTestRun(bool on) { State().testRun = on; }
bool IsTestRun() { return State().testRun; }

void QueueBoxAnswer(int answer) { State().answers.push_back(answer); }
void QueueBoxScript(BoxScript script) { State().scripts.push_back(std::move(script)); }
std::vector<ShownBox>& ShownBoxes() { return State().shown; }
int BeepCount() { return State().beeps; }

}  // namespace platform

void UseConsoleMessageBoxes(bool on) { State().console = on; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  platform::ShownBox shown;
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
    const TopLevelsDisabled behind(ModalityOf(owner, flags) == Qt::ApplicationModal);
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
