// SPDX-License-Identifier: GPL-3.0-or-later
// The test hooks of message boxes, modal dialogs and their controls, and the help viewer
// (test_hooks.h): answers and scripts for the coming boxes and dialogs, and the user's actions
// on a dialog's controls, which raise the notifications that the user's own actions raise.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/test_hooks/test_seams.h"

namespace platform_test {

void RegisterControlClasses() { EnsureControlClasses(); }
namespace {

using platform::Window;

// The control of a dialog, or nullptr.
Window* ControlOf(HWND dialog, int id) { return platform::FromHandle(GetDlgItem(dialog, id)); }

}  // namespace

// --- Message boxes ----------------------------------------------------------------------------

void WaitForRealInput(bool on) { platform::SetTestRun(!on); }
void QueueBoxAnswer(int answer) { platform::QueueBoxAnswer(answer); }
void QueueBoxScript(BoxScript script) { platform::QueueBoxScript(std::move(script)); }
const std::vector<ShownBox>& ShownBoxes() { return platform::ShownBoxes(); }
void ClearShownBoxes() { platform::ShownBoxes().clear(); }
int BeepCount() { return platform::BeepCount(); }

// --- Dialogs ----------------------------------------------------------------------------------

void QueueDialogScript(DialogScript script) { platform::QueueDialogScript(std::move(script)); }
const std::vector<std::string>& ShownDialogs() { return platform::ShownDialogs(); }

void PressButton(HWND dialog, int id) {
  Window* button = ControlOf(dialog, id);
  if (button == nullptr || KindOf(*button) != ControlKind::PushButton || !button->enabled) return;
  NotifyDialog(button, BN_CLICKED, true);
}

void SetControlText(HWND dialog, int id, const std::string& text) {
  Window* control = ControlOf(dialog, id);
  if (control == nullptr) return;
  QLineEdit* line = TextLineOf(*control);
  if (line == nullptr) {
    SetWindowText(platform::HandleOf(control), text.c_str());
    return;
  }
  // As typed: no more than the field takes, and EN_CHANGE (CBN_EDITCHANGE) only when the text
  // changed.
  const QString before = line->text();
  line->setText(QString::fromStdString(text).left(line->maxLength()));
  if (line->text() != before) NotifyDialog(control, TextChangeCode(*control), true);
}

namespace {

// The choice of a combo box's entry: the line shows it, then CBN_SELCHANGE comes.
void ChooseComboEntry(Window* control, QComboBox* combo, int index) {
  if (index < 0 || index >= combo->count()) return;
  combo->setCurrentIndex(index);
  combo->setEditText(combo->itemText(index));
  NotifyDialog(control, CBN_SELCHANGE, true);
}

}  // namespace

void ChooseListEntry(HWND dialog, int id, int index, bool doubleClick) {
  Window* control = ControlOf(dialog, id);
  if (control == nullptr) return;
  if (auto* combo = qobject_cast<QComboBox*>(control->client)) {
    ChooseComboEntry(control, combo, index);
    return;
  }
  auto* list = qobject_cast<QListWidget*>(control->client);
  if (list == nullptr || index < 0 || index >= list->count()) return;
  {
    QSignalBlocker quiet(list);
    list->setCurrentRow(index);
  }
  if ((control->style & LBS_NOTIFY) == 0) return;
  NotifyDialog(control, LBN_SELCHANGE, true);
  if (doubleClick && ControlOf(dialog, id) == control) NotifyDialog(control, LBN_DBLCLK, true);
}

std::vector<std::string> ListEntries(HWND dialog, int id) {
  std::vector<std::string> entries;
  Window* control = ControlOf(dialog, id);
  if (control == nullptr) return entries;
  if (auto* combo = qobject_cast<QComboBox*>(control->client)) {
    for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  } else if (auto* list = qobject_cast<QListWidget*>(control->client)) {
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->item(i)->text().toStdString());
  }
  return entries;
}

// --- Help -------------------------------------------------------------------------------------

HelpView HelpViewerState() { return platform::HelpViewerState(); }

}  // namespace platform_test
