// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of dialogs: static texts and icons drawn by the layer, and edit fields, push
// buttons, group boxes and list boxes hosted as real Qt controls.
//
// Statics are windows of the layer with a backing image, so that a program can also paint
// into one through GetDC (the figure viewer's preview does). They draw their text with the
// dialog font, '&' underlining the mnemonic letter, words wrapped at the right edge, left,
// centred or right-aligned (SS_LEFT, SS_CENTER, SS_RIGHT); SS_ICON draws the program's icon
// that the text names (a generic one when there is none of that name).
//
// Notifications reach the dialog as WM_COMMAND with wParam = the control's id and lParam =
// MAKELPARAM(id, code). What the user does in a Qt control is reported from inside Qt's event
// handling, where no procedure of the program may run: those notifications are posted. What
// the program does (WM_SETTEXT, a key message it dispatches) and what a test's hooks do is
// reported at once, before the call returns: a field's EN_CHANGE comes inside the program's
// own SetDlgItemText, as the figure editor expects.
//
// Edit fields always scroll sideways (Qt's line edits do), whether or not ES_AUTOHSCROLL asks.
// List boxes with LBS_SORT keep their entries sorted without regard to case, files before
// [directories] before [-drives-] (dir_list.h), so that a directory list reads well.
//
// Keys: Qt gives key presses straight to the control with the focus. Those that belong to the
// dialog manager (Tab, Shift+Tab, Enter, Escape, Alt with a letter or digit) are taken from the
// control and queued as key messages of its window, so that the modal loop's filter handles
// them exactly as it handles keys of the layer's own windows.
#include "platform/controls.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dir_list.h"
#include "platform/host_widgets.h"

using platform::FromHandle;
using platform::Window;

namespace {

constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr const char* kSortProperty = "tumbixSorted";

// Button styles are a number in the low four bits, not flags.
DWORD ButtonType(const Window& w) { return w.style & 0x0F; }

QString ToQt(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }

// The Qt control of a hosted window, when it is one of that kind.
template <typename Control>
Control* WidgetOf(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w != nullptr ? qobject_cast<Control*>(w->client) : nullptr;
}

// --- Keys of the dialog manager ---------------------------------------------------------------

class DialogKeyCatcher : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    Window* w = platform::WindowOfWidget(static_cast<QWidget*>(object));
    if (w == nullptr) return false;
    const bool alt = (key->modifiers() & Qt::AltModifier) != 0;
    bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    const UINT vk = platform::VirtualKeyOf(key->key());
    // Letters and digits are mnemonics only with Alt; Backtab is Qt's name for Shift+Tab.
    const bool mnemonic = alt && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'));
    if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE && !mnemonic) return false;
    if (key->key() == Qt::Key_Backtab) shift = true;
    platform::QueueKeyPress(w, vk, "", shift, (key->modifiers() & Qt::ControlModifier) != 0, alt,
                            key->isAutoRepeat());
    return true;
  }
};

DialogKeyCatcher& KeyCatcher() {
  static DialogKeyCatcher catcher;
  return catcher;
}

void PrepareHosted(QWidget* control, const Window& w) {
  control->setFont(platform::SystemFont(false));
  control->setFocusPolicy((w.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  control->installEventFilter(&KeyCatcher());
}

// --- Statics -----------------------------------------------------------------------------------

void PaintStatic(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  Window* w = FromHandle(hwnd);
  if (w != nullptr && w->backing.width > 0 && w->backing.height > 0) {
    const QRect area(0, 0, w->backing.width, w->backing.height);
    const RECT clip{0, 0, area.width(), area.height()};
    platform::PaintSharp(w->backing, w, clip, [&](QPainter& painter) {
      if ((w->style & 0x0F) == SS_ICON) {
        QIcon icon = platform::MakeIcon(LoadIcon(ProgramInstance(), w->text.c_str()));
        if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
        const int side = std::min(area.width(), area.height());
        icon.paint(&painter, QRect(0, 0, side, side));
      } else {
        int align = Qt::AlignLeft;
        if ((w->style & 0x0F) == SS_CENTER) align = Qt::AlignHCenter;
        if ((w->style & 0x0F) == SS_RIGHT) align = Qt::AlignRight;
        const QPalette palette = QApplication::palette();
        painter.setFont(platform::SystemFont(false));
        painter.setPen(palette.color(w->enabled ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText));
        painter.drawText(area, align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         QString::fromStdString(w->text));
      }
    });
  }
  EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintStatic(hwnd); return 0;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;  // a click on a label belongs to the dialog
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// --- Edit fields -------------------------------------------------------------------------------

QWidget* MakeEdit(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  auto* edit = new QLineEdit(QString::fromStdString(w->text));
  PrepareHosted(edit, *w);
  edit->setFrame((w->style & WS_BORDER) != 0);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [hwnd](const QString& text) {
    if (Window* live = FromHandle(hwnd)) live->text = text.toStdString();
  });
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [hwnd] { NotifyDialog(FromHandle(hwnd), EN_CHANGE, false); });
  return edit;
}

// Changes the text as the layer's own input path does (the program's or a test's key
// messages): Qt's signal of a user's edit stays quiet, and EN_CHANGE comes at once instead.
template <typename Change>
void EditByMessage(HWND hwnd, QLineEdit* edit, Change change) {
  const QString before = edit->text();
  {
    const QSignalBlocker quiet(edit);
    change();
  }
  if (edit->text() == before) return;
  if (Window* w = FromHandle(hwnd)) w->text = edit->text().toStdString();
  NotifyDialog(FromHandle(hwnd), EN_CHANGE, true);
}

void TypeIntoEdit(HWND hwnd, QLineEdit* edit, WPARAM ch) {
  if (ch == VK_BACK)
    EditByMessage(hwnd, edit, [edit] { edit->backspace(); });
  else if (ch >= 0x20 && ch != 0x7F) {
    const char32_t code = char32_t(ch);
    EditByMessage(hwnd, edit, [edit, code] { edit->insert(QString::fromUcs4(&code, 1)); });
  }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* edit = WidgetOf<QLineEdit>(hwnd);
  if (edit == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT:
      edit->setText(ToQt(reinterpret_cast<const char*>(lParam)));
      NotifyDialog(FromHandle(hwnd), EN_CHANGE, true);
      return TRUE;
    case WM_GETTEXT:
      return platform::CopyToBuffer(edit->text().toStdString(), reinterpret_cast<char*>(lParam),
                                    int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(edit->text().toStdString().size());
    case EM_LIMITTEXT:
      edit->setMaxLength(wParam == 0 ? 32767 : int(std::min<WPARAM>(wParam, 32767)));
      return 0;
    case EM_SETSEL: {
      int start = LOWORD(lParam), end = HIWORD(lParam);
      if (end == 0xFFFF) end = int(edit->text().size());
      edit->setSelection(start, std::max(0, end - start));
      return 0;
    }
    case WM_CHAR: TypeIntoEdit(hwnd, edit, wParam); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_DELETE)
        EditByMessage(hwnd, edit, [edit] { edit->del(); });
      else if (wParam == VK_LEFT)
        edit->cursorBackward(false);
      else if (wParam == VK_RIGHT)
        edit->cursorForward(false);
      else if (wParam == VK_HOME)
        edit->home(false);
      else if (wParam == VK_END)
        edit->end(false);
      return 0;
    case WM_SETFOCUS: NotifyDialog(FromHandle(hwnd), EN_SETFOCUS, true); return 0;
    case WM_KILLFOCUS: NotifyDialog(FromHandle(hwnd), EN_KILLFOCUS, true); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// --- Buttons and group boxes -------------------------------------------------------------------

// A group box lies under the controls it surrounds, also when the template names it after
// them, and never takes their clicks.
class FrameBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ParentChange) lower();
    return QGroupBox::event(event);
  }
};

QWidget* MakeButton(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  const QString text = QString::fromStdString(w->text);
  if (ButtonType(*w) == BS_GROUPBOX) {
    auto* box = new FrameBox(text);
    box->setFont(platform::SystemFont(false));
    box->setFocusPolicy(Qt::NoFocus);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
  }
  auto* button = new QPushButton(text);
  PrepareHosted(button, *w);
  button->setAutoDefault(false);
  button->setDefault(ButtonType(*w) == BS_DEFPUSHBUTTON);
  QObject::connect(button, &QPushButton::clicked, button,
                   [hwnd] { NotifyDialog(FromHandle(hwnd), BN_CLICKED, false); });
  return button;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(hwnd);
  if (w == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  auto* button = qobject_cast<QPushButton*>(w->client);
  switch (message) {
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      if (button != nullptr)
        button->setText(QString::fromStdString(w->text));
      else if (auto* box = qobject_cast<QGroupBox*>(w->client))
        box->setTitle(QString::fromStdString(w->text));
      return result;
    }
    case WM_CHAR:
      if (wParam == ' ' && button != nullptr && w->enabled) NotifyDialog(w, BN_CLICKED, true);
      return 0;
    case BM_SETCHECK:
      if (button != nullptr) {
        button->setCheckable(wParam != 0 || button->isCheckable());
        button->setChecked(wParam != 0);
      }
      return 0;
    case BM_GETCHECK: return button != nullptr && button->isChecked() ? 1 : 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// --- List boxes ---------------------------------------------------------------------------------

QWidget* MakeListBox(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  auto* list = new QListWidget;
  PrepareHosted(list, *w);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy((w->style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if ((w->style & WS_BORDER) == 0) list->setFrameShape(QFrame::NoFrame);
  list->setProperty(kSortProperty, (w->style & LBS_SORT) != 0);
  if ((w->style & LBS_NOTIFY) != 0) {
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [hwnd] { NotifyDialog(FromHandle(hwnd), LBN_SELCHANGE, false); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [hwnd] { NotifyDialog(FromHandle(hwnd), LBN_DBLCLK, false); });
  }
  return list;
}

bool SortsBefore(const QString& a, const QString& b) {
  const int rankA = DirEntryRank(a.toStdString()), rankB = DirEntryRank(b.toStdString());
  if (rankA != rankB) return rankA < rankB;
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

LRESULT AddListEntry(QListWidget* list, const char* text) {
  const QString entry = ToQt(text);
  int index = list->count();
  if (list->property(kSortProperty).toBool()) {
    index = 0;
    while (index < list->count() && !SortsBefore(entry, list->item(index)->text())) ++index;
  }
  QSignalBlocker quiet(list);
  list->insertItem(index, entry);
  return index;
}

// The user's moving of the selection with the arrow keys, through the layer's input path.
void MoveSelection(HWND hwnd, QListWidget* list, int step) {
  if (list->count() == 0) return;
  int row = std::clamp(list->currentRow() + step, 0, list->count() - 1);
  if (row == list->currentRow()) return;
  {
    QSignalBlocker quiet(list);
    list->setCurrentRow(row);
  }
  Window* w = FromHandle(hwnd);
  if ((w->style & LBS_NOTIFY) != 0) NotifyDialog(w, LBN_SELCHANGE, true);
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = WidgetOf<QListWidget>(hwnd);
  if (list == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case LB_ADDSTRING: return AddListEntry(list, reinterpret_cast<const char*>(lParam));
    case LB_RESETCONTENT: {
      QSignalBlocker quiet(list);
      list->clear();
      return 0;
    }
    case LB_SETCURSEL: {
      QSignalBlocker quiet(list);
      const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
      if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        return index < 0 ? 0 : LB_ERR;
      }
      list->setCurrentRow(index);
      return index;
    }
    case LB_GETCURSEL: {
      const int row = list->currentRow();
      return row >= 0 && list->item(row)->isSelected() ? row : LB_ERR;
    }
    case LB_GETTEXT: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= list->count() || lParam == 0) return LB_ERR;
      // The caller's buffer is as long as the longest entry, as the call has always assumed.
      const std::string text = list->item(index)->text().toStdString();
      std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      return LRESULT(text.size());
    }
    case LB_GETCOUNT: return list->count();
    case WM_KEYDOWN:
      if (wParam == VK_UP) MoveSelection(hwnd, list, -1);
      if (wParam == VK_DOWN) MoveSelection(hwnd, list, +1);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void NotifyDialog(Window* control, WORD code, bool now) {
  if (control == nullptr || control->parent == nullptr) return;
  const WPARAM id = WPARAM(control->id);
  const LPARAM lParam = MAKELPARAM(WORD(control->id), code);
  HWND dialog = platform::HandleOf(control->parent);
  if (now)
    SendMessage(dialog, WM_COMMAND, id, lParam);
  else
    PostMessage(dialog, WM_COMMAND, id, lParam);
}

HBRUSH DialogBrush() {
  static HBRUSH brush = [] {
    platform::EnsureApplication();
    const QColor colour = QApplication::palette().color(QPalette::Window);
    return CreateSolidBrush(RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue())));
  }();
  return brush;
}

void EnsureControlClasses() {
  static const bool registered = [] {
    WNDCLASS statics;
    statics.lpfnWndProc = StaticProc;
    statics.hbrBackground = DialogBrush();
    statics.hCursor = LoadCursor(nullptr, IDC_ARROW);
    statics.lpszClassName = "STATIC";
    RegisterClass(&statics);
    platform::RegisterControlClass("EDIT", EditProc, MakeEdit);
    platform::RegisterControlClass("BUTTON", ButtonProc, MakeButton);
    platform::RegisterControlClass("LISTBOX", ListProc, MakeListBox);
    return true;
  }();
  (void)registered;
}

ControlKind KindOf(const Window& w) {
  const char* name = w.windowClass != nullptr ? w.windowClass->name.c_str() : "";
  if (platform::SameName(name, "STATIC")) return ControlKind::Static;
  if (platform::SameName(name, "EDIT")) return ControlKind::Edit;
  if (platform::SameName(name, "LISTBOX")) return ControlKind::ListBox;
  if (platform::SameName(name, "BUTTON"))
    return ButtonType(w) == BS_GROUPBOX ? ControlKind::GroupBox : ControlKind::PushButton;
  return ControlKind::Other;
}

bool IsDefaultPushButton(const Window& w) {
  return KindOf(w) == ControlKind::PushButton && ButtonType(w) == BS_DEFPUSHBUTTON;
}

void SelectAllText(Window& edit) {
  if (auto* line = qobject_cast<QLineEdit*>(edit.client)) line->selectAll();
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) return FALSE;
  SendMessage(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}
