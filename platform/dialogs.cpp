// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs built from templates, and the dialog manager's keyboard.
//
// DialogBox makes a top-level window of the layer with the template's caption, style and menu,
// sized so that its client area is the template's size in dialog units, at the template's
// position counted from the owner's client area (from the screen without owner), moved as
// far as needed to lie wholly on the screen. The controls
// are child windows created in the template's order, which is the tab order; where they
// overlap, an earlier one lies above a later one. The dialog
// procedure gets WM_INITDIALOG with the first control that has WS_TABSTOP; when it answers TRUE
// that control gets the focus. Then the dialog is shown, its owner disabled, and it runs in
// the layer's loop primitive until EndDialog: timers and posted messages of every window go on
// arriving. Afterwards the owner is enabled again, the dialog destroyed and the focus given
// back to where it was.
//
// Every dialog has a title bar on this system, also a template without WS_CAPTION (the file
// dialogs): a window without one could not be moved by the user; its title is the owner's.
// Dialogs keep their size.
//
// The keyboard, handled by a filter of the dialog's loop before a key reaches any control:
//   Tab, Shift+Tab   the focus to the next or previous enabled control with WS_TABSTOP
//   Enter            the command of the push button with the focus, else of the default push
//                    button, else 1 (IDOK); a beep when that button is disabled
//   Escape           the command 2 (IDCANCEL)
//   Alt+letter       the control whose text marks that letter with '&': a push button is
//                    pressed, a label gives the focus to the next control that takes it
// Texts in another language than English may be longer than the template made room for: the
// dialog then grows across, its controls' places and widths in proportion, until every text
// that the translation made longer fits its control (a static of several lines may wrap) and
// the caption its title bar. English dialogs keep the template's sizes exactly.
//
// WM_CLOSE (from the window's close button, Alt+F4 or the system menu's Close, through
// WM_SYSCOMMAND SC_CLOSE) becomes the command 2 as well.
//
// GetDlgItemInt reads unsigned numbers from 0 to 65535 and signed ones from -32768 to 32767,
// the range of the 16-bit numbers the program keeps; spaces around the digits are allowed,
// anything else (letters, an empty field, a number out of range) is "not a number".
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "os/translation.h"
#include "platform/controls.h"
#include "platform/host_widgets.h"
#include "platform/test_hooks/test_seams.h"

using platform::Window;

namespace {

constexpr const char* kDialogClass = "#Dialog";

struct DialogRecord {
  DLGPROC proc = nullptr;
  bool ended = false;
  int result = IDCANCEL;
};

struct DialogState {
  std::deque<platform::DialogScript> scripts;
  std::vector<std::string> shown;
};

DialogState& State() {
  static DialogState state;
  return state;
}

DialogRecord* RecordOf(HWND hwnd) {
  Window* w = platform::FromHandle(hwnd);
  if (w == nullptr || !w->extra) return nullptr;
  return static_cast<DialogRecord*>(platform::UiRecordOf(*w).dialog.get());
}

LRESULT SendCommand(HWND dialog, int id, WORD code) {
  return SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(WORD(id), code));
}

// What a dialog does with a message that its procedure left alone.
LRESULT DialogDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE:
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(IDCANCEL, BN_CLICKED));
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* record = RecordOf(hwnd);
  if (record != nullptr && record->proc != nullptr) {
    const BOOL handled = record->proc(hwnd, message, wParam, lParam);
    if (message == WM_INITDIALOG || handled) return handled;
  }
  return DialogDefault(hwnd, message, wParam, lParam);
}

void EnsureDialogClass() {
  static const bool registered = [] {
    EnsureControlClasses();
    WNDCLASS wc;
    wc.lpfnWndProc = DialogWindowProc;
    wc.hbrBackground = DialogBrush();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
}

// --- Focus and the keyboard ------------------------------------------------------------------

bool TakesFocus(const Window& w) {
  return (w.style & WS_TABSTOP) != 0 && w.enabled && w.visible && !w.destroyed;
}

Window* FirstTabStop(Window* dialog) {
  for (Window* child : dialog->children)
    if (TakesFocus(*child)) return child;
  return nullptr;
}

// The control of the dialog that has the focus, or nullptr.
Window* FocusedControl(Window* dialog) {
  Window* focus = platform::FromHandle(GetFocus());
  while (focus != nullptr && focus->parent != nullptr && focus->parent != dialog)
    focus = focus->parent;
  return focus != nullptr && focus->parent == dialog ? focus : nullptr;
}

void FocusControl(Window* control) {
  SetFocus(platform::HandleOf(control));
  SelectAllText(*control);
}

void MoveFocus(Window* dialog, bool backwards) {
  const auto& children = dialog->children;
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  Window* current = FocusedControl(dialog);
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (children[std::size_t(i)] == current) index = i;
  if (index < 0) index = backwards ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    int next = ((index + (backwards ? -step : step)) % count + count) % count;
    if (TakesFocus(*children[std::size_t(next)])) {
      FocusControl(children[std::size_t(next)]);
      return;
    }
  }
}

void PressEnter(Window* dialog) {
  Window* button = FocusedControl(dialog);
  if (button == nullptr || KindOf(*button) != ControlKind::PushButton) {
    button = nullptr;
    for (Window* child : dialog->children)
      if (IsDefaultPushButton(*child)) button = child;
  }
  const int id = button != nullptr ? button->id : IDOK;
  if (button == nullptr) button = platform::FromHandle(GetDlgItem(platform::HandleOf(dialog), id));
  if (button != nullptr && !button->enabled) {
    MessageBeep(0);
    return;
  }
  SendCommand(platform::HandleOf(dialog), id, BN_CLICKED);
}

// The letter that '&' marks in a text ("&&" is a plain '&'), upper-cased, or 0.
int MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::toupper(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

}  // namespace

namespace platform {

// A label is a static without a control id of its own; it names the control on its line to its
// right (the nearest such label), else one below it that it spans part of, as templates place
// them.
Window* LabelOf(const Window& control) {
  const Window* dialog = control.parent;
  if (dialog == nullptr) return nullptr;
  const RECT& c = control.rect;
  Window* beside = nullptr;
  Window* above = nullptr;
  for (Window* label : dialog->children) {
    if (KindOf(*label) != ControlKind::Static || (label->id != -1 && label->id != 0xFFFF) ||
        label->text.empty() || label->destroyed)
      continue;
    const RECT& l = label->rect;
    const bool sameLine = l.top < c.bottom && c.top < l.bottom;
    if (sameLine && l.right <= c.left + 2 && (!beside || l.right > beside->rect.right))
      beside = label;
    if (!sameLine && l.bottom <= c.top && l.left < c.right && c.left < l.right &&
        (!above || l.bottom > above->rect.bottom))
      above = label;
  }
  return beside != nullptr ? beside : above;
}

}  // namespace platform

namespace {

bool PressMnemonic(Window* dialog, int key) {
  const auto& children = dialog->children;
  for (std::size_t i = 0; i < children.size(); ++i) {
    Window* control = children[i];
    if (!control->enabled || !control->visible || MnemonicOf(control->text) != key) continue;
    switch (KindOf(*control)) {
      case ControlKind::PushButton:
        SendCommand(platform::HandleOf(dialog), control->id, BN_CLICKED);
        return true;
      case ControlKind::Static:
      case ControlKind::GroupBox:
        for (Window* labelled : children) {
          if (TakesFocus(*labelled) && platform::LabelOf(*labelled) == control) {
            FocusControl(labelled);
            return true;
          }
        }
        for (std::size_t j = i + 1; j < children.size(); ++j) {
          if (KindOf(*children[j]) != ControlKind::Static && TakesFocus(*children[j])) {
            FocusControl(children[j]);
            return true;
          }
        }
        return true;
      default: FocusControl(control); return true;
    }
  }
  return false;
}

bool HandleDialogKey(HWND dialogHandle, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  Window* dialog = platform::FromHandle(dialogHandle);
  Window* target = platform::FromHandle(msg.hwnd);
  if (dialog == nullptr || target == nullptr || platform::TopLevelOf(target) != dialog)
    return false;
  const bool shift = (msg.lParam & platform::KEY_SHIFT_BIT) != 0;
  const bool alt = (msg.lParam & platform::KEY_ALT_BIT) != 0;
  if (!alt) {
    if ((SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, 0) & DLGC_WANTALLKEYS) != 0) return false;
    switch (msg.wParam) {
      case VK_TAB: MoveFocus(dialog, shift); return true;
      case VK_RETURN: PressEnter(dialog); return true;
      case VK_ESCAPE: SendCommand(dialogHandle, IDCANCEL, BN_CLICKED); return true;
      default: return false;
    }
  }
  const int key = static_cast<int>(msg.wParam);
  if (!std::isalnum(key)) return false;
  return PressMnemonic(dialog, std::toupper(key));
}

// --- Building and running ---------------------------------------------------------------------

int DialogUnitsX(int units) { return units * platform::DialogBaseUnits().x / 4; }
int DialogUnitsY(int units) { return units * platform::DialogBaseUnits().y / 8; }

// Pixels beside a control's text that its frame takes: a push button's bevel and margins, a
// group box's corner and the gaps around its title, a label's nothing but rounding.
int FrameRoom(const DialogItemTemplate& item) {
  if (!platform::SameName(item.className, "BUTTON")) return 2;
  return (item.style & 0x0F) == BS_GROUPBOX ? 20 : 12;
}

// Room that a window manager's title bar takes beside the caption (the window menu's icon, the
// close button and margins).
constexpr int kTitleBarRoom = 120;

// The factor by which the dialog must grow across so that each translated text fits: 1 when
// every one fits (always for English texts, which the templates were made for).
double WidthToFit(const DialogResource& resource) {
  const QFontMetrics metrics(platform::SystemFont(false));
  double factor = 1;
  auto need = [&factor](double needed, double room) {
    if (room > 0 && needed > room) factor = std::max(factor, needed / room);
  };
  const char* caption = Translate(resource.caption);
  if (caption != nullptr && std::strcmp(caption, resource.caption) != 0) {
    need(metrics.horizontalAdvance(QString::fromUtf8(caption)) * 1.1 + kTitleBarRoom,
         DialogUnitsX(resource.cx));
  }
  for (const DialogItemTemplate& item : resource.items) {
    if (!ShowsTranslatedText(item)) continue;
    const char* shown = Translate(item.text);
    if (std::strcmp(shown, item.text) == 0) continue;
    const QString text = QString::fromUtf8(shown).remove(QLatin1Char('&'));
    const bool label = platform::SameName(item.className, "STATIC");
    const int lines = label ? std::max(1, DialogUnitsY(item.cy) / metrics.height()) : 1;
    need(std::ceil(double(metrics.horizontalAdvance(text)) / lines) + FrameRoom(item),
         DialogUnitsX(item.cx));
  }
  return factor;
}

HWND CreateDialogWindow(HINSTANCE instance, const DialogResource& original, HWND owner) {
  EnsureDialogClass();
  // The template, grown across where translated texts need it.
  DialogResource resource = original;
  if (const double factor = WidthToFit(original); factor > 1) {
    auto across = [factor](int units) { return int(std::ceil(units * factor)); };
    resource.cx = across(resource.cx);
    for (DialogItemTemplate& item : resource.items) {
      item.x = across(item.x);
      item.cx = across(item.cx);
    }
  }
  POINT origin{DialogUnitsX(resource.x), DialogUnitsY(resource.y)};
  if (owner != nullptr) ClientToScreen(owner, &origin);
  DWORD style = (resource.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP | WS_CAPTION;
  HMENU menu = resource.menu != nullptr ? LoadMenu(instance, resource.menu) : nullptr;
  const int width = DialogUnitsX(resource.cx), height = DialogUnitsY(resource.cy);
  HWND dialog =
      CreateWindow(kDialogClass, Translate(resource.caption), style, origin.x, origin.y, width,
                   height, owner, reinterpret_cast<std::uintptr_t>(menu), instance, nullptr);
  Window* w = platform::FromHandle(dialog);
  if (w == nullptr) return nullptr;
  // The client area has the template's size; a menu bar comes on top of it.
  const int top = platform::ClientOrigin(*w).y;
  // An owner near the screen's edge would push the dialog off the work area.
  const RECT kept = platform::KeepRectOnWorkArea(
      RECT{origin.x, origin.y, origin.x + width, origin.y + height + top});
  MoveWindow(dialog, kept.left, kept.top, width, height + top, FALSE);
  if (QWidget* frame = platform::FrameWidget(dialog)) {
    frame->setFixedSize(width, height + top);
    // A template without caption still gets a title bar; it names the owner's window rather
    // than leaving the window system to show the executable's name.
    QWidget* ownerFrame = platform::FrameWidget(owner);
    if (resource.caption == nullptr || *resource.caption == '\0')
      frame->setWindowTitle(ownerFrame != nullptr ? ownerFrame->windowTitle()
                                                  : QStringLiteral(" "));
  }
  for (const DialogItemTemplate& item : resource.items) {
    HWND control =
        CreateWindow(item.className, ShowsTranslatedText(item) ? Translate(item.text) : item.text,
                     item.style | WS_CHILD | WS_VISIBLE, DialogUnitsX(item.x), DialogUnitsY(item.y),
                     DialogUnitsX(item.cx), DialogUnitsY(item.cy), dialog, std::uintptr_t(item.id),
                     instance, nullptr);
    // Where controls overlap, the one listed earlier lies on top, as templates are written: an
    // icon stays visible over a line of text that spans the whole dialog.
    if (QWidget* widget = platform::FrameWidget(control)) widget->lower();
  }
  platform::NameByLabels(w);
  return dialog;
}

// A test run: the test's script drives the dialog, or nobody does and it is cancelled.
void RunScripted(HWND dialog, const std::shared_ptr<DialogRecord>& record) {
  platform::DispatchWaiting([&record] { return record->ended; });
  DialogState& state = State();
  if (!record->ended && !state.scripts.empty()) {
    platform::DialogScript script = std::move(state.scripts.front());
    state.scripts.pop_front();
    script(dialog);
  }
  if (!record->ended && IsWindow(dialog)) EndDialog(dialog, IDCANCEL);
}

void ForgetDialogs() {
  State().scripts.clear();
  State().shown.clear();
}

struct ResetRegistration {
  ResetRegistration() { platform::AddResetHook(ForgetDialogs); }
};
const ResetRegistration registration;

}  // namespace

namespace platform {

UiRecord& UiRecordOf(Window& w) {
  if (!w.extra) w.extra = std::make_shared<UiRecord>();
  return *static_cast<UiRecord*>(w.extra.get());
}

void QueueDialogScript(DialogScript script) { State().scripts.push_back(std::move(script)); }

const std::vector<std::string>& ShownDialogs() { return State().shown; }

}  // namespace platform

bool ShowsTranslatedText(const DialogItemTemplate& item) {
  if (item.className == nullptr || item.text == nullptr) return false;
  if (platform::SameName(item.className, "BUTTON")) return true;
  return platform::SameName(item.className, "STATIC") && item.id == -1 &&
         (item.style & 0x0F) != SS_ICON;
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
  const DialogResource* resource = platform::FindDialogResource(templateName);
  if (resource == nullptr) return -1;
  State().shown.emplace_back(resource->name != nullptr ? resource->name : templateName);
  HWND previousFocus = GetFocus();
  HWND dialog = CreateDialogWindow(instance, *resource, owner);
  if (dialog == nullptr) return -1;
  auto record = std::make_shared<DialogRecord>();
  record->proc = proc;
  platform::UiRecordOf(*platform::FromHandle(dialog)).dialog = record;

  const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  {
    platform::ScopedMessageFilter keys([dialog](MSG& msg) { return HandleDialogKey(dialog, msg); });
    Window* first = FirstTabStop(platform::FromHandle(dialog));
    if (SendMessage(dialog, WM_INITDIALOG,
                    reinterpret_cast<WPARAM>(first ? platform::HandleOf(first) : nullptr), 0) &&
        first != nullptr && platform::FromHandle(dialog) != nullptr)
      FocusControl(first);
    if (!record->ended && IsWindow(dialog)) {
      ShowWindow(dialog, SW_SHOW);
      // A focus given while the dialog was hidden reaches Qt only now that it shows.
      if (Window* focus = FocusedControl(platform::FromHandle(dialog)))
        platform::FocusWidgets(focus);
    }
    if (platform::IsTestRun()) {
      RunScripted(dialog, record);
    } else if (!platform::RunLoopUntil([&] { return record->ended || !IsWindow(dialog); })) {
      record->result = IDCANCEL;  // WM_QUIT: the program is ending
    }
  }
  if (disableOwner) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  if (IsWindow(previousFocus))
    SetFocus(previousFocus);
  else if (IsWindow(owner))
    SetFocus(owner);
  return record->result;
}

BOOL EndDialog(HWND dialog, int result) {
  DialogRecord* record = RecordOf(dialog);
  if (record == nullptr) return FALSE;
  record->ended = true;
  record->result = result;
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = platform::FromHandle(dialog);
  if (w == nullptr) return nullptr;
  for (Window* child : w->children)
    if (child->id == id && !child->destroyed) return platform::HandleOf(child);
  return nullptr;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount) {
  if (buffer != nullptr && maxCount > 0) buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? UINT(GetWindowText(control, buffer, maxCount)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return 0;
  std::string text(std::size_t(GetWindowTextLength(control)) + 1, '\0');
  GetWindowText(control, text.data(), int(text.size()));
  text.resize(std::strlen(text.c_str()));
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return 0;
  std::string number = text.substr(first, last - first + 1);
  bool negative = false;
  if (isSigned && !number.empty() && number[0] == '-') {
    negative = true;
    number.erase(0, 1);
  }
  if (number.empty() || number.size() > 6 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  long value = std::strtol(number.c_str(), nullptr, 10) * (negative ? -1 : 1);
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
  if (translated != nullptr) *translated = TRUE;
  return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}
