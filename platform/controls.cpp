// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of dialogs: static texts and icons drawn by the layer, and edit fields, push
// buttons, group boxes, list boxes and combo boxes hosted as real Qt controls.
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
// A combo box is always a drop-down one (CBS_DROPDOWN): an edit line that takes typed text, with
// a list of entries in the order added that drops below it. Its rectangle in the template is
// that of the closed box, one edit line high; the list drops over whatever lies below, as tall
// as its entries need (up to ten lines, then it scrolls). The player's typing raises
// CBN_EDITCHANGE and the player's choice of an entry CBN_SELCHANGE, once the line shows the
// entry; the program's own WM_SETTEXT raises neither, unlike an edit field's EN_CHANGE.
// List boxes with LBS_SORT keep their entries sorted without regard to case, files before
// [directories] before [-drives-] (dir_list.h), so that a directory list reads well.
//
// Keys: Qt gives key presses straight to the control with the focus. Those that belong to the
// dialog manager (Tab, Shift+Tab, Enter, Escape, Alt with a letter or digit) are taken from the
// control and queued as key messages of its window, so that the modal loop's filter handles
// them exactly as it handles keys of the layer's own windows.
#include "platform/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/desktop.h"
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

// --- Edit fields, and the edit line of combo boxes ----------------------------------------------

// Changes the text as the layer's own input path does (the program's or a test's key
// messages): Qt's signal of a user's edit stays quiet, and the change (EN_CHANGE, CBN_EDITCHANGE)
// is reported at once instead.
template <typename Change>
void EditByMessage(HWND hwnd, QLineEdit* line, Change change) {
  const QString before = line->text();
  {
    const QSignalBlocker quiet(line);
    change();
  }
  if (line->text() == before) return;
  Window* w = FromHandle(hwnd);
  if (w == nullptr) return;
  w->text = line->text().toStdString();
  NotifyDialog(w, TextChangeCode(*w), true);
}

void TypeIntoLine(HWND hwnd, QLineEdit* line, WPARAM ch) {
  if (ch == VK_BACK)
    EditByMessage(hwnd, line, [line] { line->backspace(); });
  else if (ch >= 0x20 && ch != 0x7F) {
    const char32_t code = char32_t(ch);
    EditByMessage(hwnd, line, [line, code] { line->insert(QString::fromUcs4(&code, 1)); });
  }
}

void KeyIntoLine(HWND hwnd, QLineEdit* line, WPARAM key) {
  if (key == VK_DELETE)
    EditByMessage(hwnd, line, [line] { line->del(); });
  else if (key == VK_LEFT)
    line->cursorBackward(false);
  else if (key == VK_RIGHT)
    line->cursorForward(false);
  else if (key == VK_HOME)
    line->home(false);
  else if (key == VK_END)
    line->end(false);
}

void LimitText(QLineEdit* line, WPARAM limit) {
  line->setMaxLength(limit == 0 ? 32767 : int(std::min<WPARAM>(limit, 32767)));
}

// Keeps the window's text in step with the line, whoever changes it.
void FollowLineText(HWND hwnd, QLineEdit* line) {
  QObject::connect(line, &QLineEdit::textChanged, line, [hwnd](const QString& text) {
    if (Window* live = FromHandle(hwnd)) live->text = text.toStdString();
  });
}

// What an edit field and a combo box's edit line answer alike; the rest goes to DefWindowProc.
LRESULT LineProc(HWND hwnd, QLineEdit* line, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETTEXT:
      return platform::CopyToBuffer(line->text().toStdString(), reinterpret_cast<char*>(lParam),
                                    int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(line->text().toStdString().size());
    case WM_CHAR: TypeIntoLine(hwnd, line, wParam); return 0;
    case WM_KEYDOWN: KeyIntoLine(hwnd, line, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

QWidget* MakeEdit(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  auto* edit = new QLineEdit(QString::fromStdString(w->text));
  PrepareHosted(edit, *w);
  edit->setFrame((w->style & WS_BORDER) != 0);
  FollowLineText(hwnd, edit);
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [hwnd] { NotifyDialog(FromHandle(hwnd), EN_CHANGE, false); });
  return edit;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* edit = WidgetOf<QLineEdit>(hwnd);
  if (edit == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT:
      edit->setText(ToQt(reinterpret_cast<const char*>(lParam)));
      NotifyDialog(FromHandle(hwnd), EN_CHANGE, true);
      return TRUE;
    case EM_LIMITTEXT: LimitText(edit, wParam); return 0;
    case EM_SETSEL: {
      int start = LOWORD(lParam), end = HIWORD(lParam);
      if (end == 0xFFFF) end = int(edit->text().size());
      edit->setSelection(start, std::max(0, end - start));
      return 0;
    }
    case WM_SETFOCUS: NotifyDialog(FromHandle(hwnd), EN_SETFOCUS, true); return 0;
    case WM_KILLFOCUS: NotifyDialog(FromHandle(hwnd), EN_KILLFOCUS, true); return 0;
    default: return LineProc(hwnd, edit, message, wParam, lParam);
  }
}

// --- Combo boxes ---------------------------------------------------------------------------------

QWidget* MakeComboBox(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  auto* combo = new QComboBox;
  combo->setEditable(true);
  // What the player types stays as typed: no completion, and Enter adds nothing to the list.
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setEditText(QString::fromStdString(w->text));
  PrepareHosted(combo, *w);
  // The list drops in a window of its own, which takes no font from the dialog.
  combo->view()->setFont(platform::SystemFont(false));
  QLineEdit* line = combo->lineEdit();
  FollowLineText(hwnd, line);
  QObject::connect(line, &QLineEdit::textEdited, combo,
                   [hwnd] { NotifyDialog(FromHandle(hwnd), CBN_EDITCHANGE, false); });
  // Qt shows the chosen entry in the line before it reports the choice.
  QObject::connect(combo, &QComboBox::activated, combo,
                   [hwnd] { NotifyDialog(FromHandle(hwnd), CBN_SELCHANGE, false); });
  return combo;
}

// The program's text for the line; the list marks the entry of that text (without regard to
// case), so that it stands out when the list drops.
void SetComboText(QComboBox* combo, const QString& text) {
  combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
  combo->setEditText(text);
}

// The list and the line are emptied together.
void ResetCombo(QComboBox* combo) {
  combo->clear();
  combo->setEditText(QString());
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* combo = WidgetOf<QComboBox>(hwnd);
  if (combo == nullptr || combo->lineEdit() == nullptr)
    return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: SetComboText(combo, ToQt(reinterpret_cast<const char*>(lParam))); return TRUE;
    case CB_LIMITTEXT: LimitText(combo->lineEdit(), wParam); return TRUE;
    case CB_ADDSTRING:
      combo->addItem(ToQt(reinterpret_cast<const char*>(lParam)));
      return combo->count() - 1;
    case CB_RESETCONTENT: ResetCombo(combo); return 0;
    case CB_GETCOUNT: return combo->count();
    case CB_SHOWDROPDOWN:
      if (wParam != 0)
        combo->showPopup();
      else
        combo->hidePopup();
      return TRUE;
    case CB_GETDROPPEDSTATE: return combo->view()->isVisible() ? TRUE : FALSE;
    default: return LineProc(hwnd, combo->lineEdit(), message, wParam, lParam);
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

// Draws the entries of a list of the style LBS_RIGHTTAB: the entry's face as the style draws it,
// then the text before its last tab at the left and the text after it right-aligned at the
// right, both inside the place the style gives an entry's text.
class RightTabDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem entry = option;
    initStyleOption(&entry, index);
    const QString text = entry.text;
    const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
    if (tab < 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QWidget* widget = entry.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const QRect place = style->subElementRect(QStyle::SE_ItemViewItemText, &entry, widget);
    entry.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &entry, painter, widget);
    const QPalette::ColorGroup group = !(entry.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (entry.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role =
        (entry.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // The style keeps this margin between an entry's text and its edges.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect inside = place.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setFont(entry.font);
    painter->setPen(entry.palette.color(group, role));
    painter->drawText(inside, Qt::AlignLeft | Qt::AlignVCenter, text.left(tab));
    painter->drawText(inside, Qt::AlignRight | Qt::AlignVCenter, text.mid(tab + 1));
    painter->restore();
  }
};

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
  if ((w->style & LBS_RIGHTTAB) != 0) list->setItemDelegate(new RightTabDelegate(list));
  if ((w->style & LBS_NOTIFY) != 0) {
    // The selection, not the current row: a list that gets the focus by Tab makes its first
    // row current without selecting it, and that must not count as the user's choice.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list,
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
  auto* item = new QListWidgetItem(entry);
  if (entry.contains(QLatin1Char('\t'))) {
    item->setData(Qt::AccessibleTextRole,
                  QString(entry).replace(QLatin1Char('\t'), QLatin1Char(' ')));
  }
  list->insertItem(index, item);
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

HBRUSH GetSysColorBrush(int index) { return index == COLOR_BTNFACE ? DialogBrush() : nullptr; }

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
    platform::RegisterControlClass("COMBOBOX", ComboProc, MakeComboBox);
    return true;
  }();
  (void)registered;
}

ControlKind KindOf(const Window& w) {
  const char* name = w.windowClass != nullptr ? w.windowClass->name.c_str() : "";
  if (platform::SameName(name, "STATIC")) return ControlKind::Static;
  if (platform::SameName(name, "EDIT")) return ControlKind::Edit;
  if (platform::SameName(name, "LISTBOX")) return ControlKind::ListBox;
  if (platform::SameName(name, "COMBOBOX")) return ControlKind::ComboBox;
  if (platform::SameName(name, "BUTTON"))
    return ButtonType(w) == BS_GROUPBOX ? ControlKind::GroupBox : ControlKind::PushButton;
  return ControlKind::Other;
}

bool IsDefaultPushButton(const Window& w) {
  return KindOf(w) == ControlKind::PushButton && ButtonType(w) == BS_DEFPUSHBUTTON;
}

QLineEdit* TextLineOf(const Window& control) {
  if (auto* combo = qobject_cast<QComboBox*>(control.client)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(control.client);
}

WORD TextChangeCode(const Window& control) {
  return KindOf(control) == ControlKind::ComboBox ? CBN_EDITCHANGE : EN_CHANGE;
}

void SelectAllText(Window& control) {
  if (QLineEdit* line = TextLineOf(control)) line->selectAll();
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
