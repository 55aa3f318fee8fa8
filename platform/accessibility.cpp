// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers see of the layer's windows, through Qt's accessibility (AT-SPI on Linux).
//
// A window of the layer is two widgets, its frame and its client (widgets.cpp); a screen reader
// sees one object for it, made for the frame: its children are the window's children in the
// order they were made (a dialog's tab order) after the frame's own Qt parts (a menu bar, scroll
// bars). The client gets an object too, asked for by Qt when it walks up from a hosted control;
// it answers as its frame does. Hosted controls keep Qt's own objects, named here by the label
// before them.
//
// A window of the role kTable keeps its own role (a frame, a dialog or a pane), and its client
// is a child of its own, before the frame's Qt parts: the table of SetAccessibleTable, whose
// cells are objects of their own (TableCell), made when a screen reader asks for them and
// dropped when the table changes.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/controls.h"
#include "platform/internal.h"

namespace platform {
namespace {

// "&&" stands for a plain '&'.
QString WithoutMnemonic(const std::string& text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    name += text[i];
  }
  return QString::fromStdString(name);
}

bool IsTableWindow(const Window& w) {
  return static_cast<AccessibleRole>(w.accessibleRole) == AccessibleRole::kTable &&
         w.client != nullptr && w.client != w.frame;
}

QAccessible::Role QtRole(const Window& w) {
  switch (static_cast<AccessibleRole>(w.accessibleRole)) {
    case AccessibleRole::kPane: return QAccessible::Pane;
    case AccessibleRole::kLabel: return QAccessible::StaticText;
    case AccessibleRole::kPicture: return QAccessible::Graphic;
    case AccessibleRole::kCanvas: return QAccessible::Canvas;
    case AccessibleRole::kTable: break;  // the table is the client's object
    case AccessibleRole::kCheckBox: return QAccessible::CheckBox;
    case AccessibleRole::kButton: return QAccessible::Button;
    case AccessibleRole::kAutomatic: break;
  }
  if (IsTopLevel(w)) return w.owner != nullptr ? QAccessible::Dialog : QAccessible::Window;
  switch (KindOf(w)) {
    case ControlKind::Static: return QAccessible::StaticText;
    case ControlKind::GroupBox: return QAccessible::Grouping;
    default: return QAccessible::Pane;
  }
}

// The object of a layer window, on its frame widget or on its client widget (which answers as
// the frame). It has a value while the program gave the window one.
class WindowAccessible;

// A window of the role kButton pressed through a screen reader: a click of the left button at
// its middle, queued as the mouse's clicks are.
void PressAsClicked(Window* w) {
  const POINT size = ClientSize(*w);
  const LPARAM middle = MAKELPARAM(WORD(size.x / 2), WORD(size.y / 2));
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
    MSG msg;
    msg.hwnd = w;
    msg.message = message;
    msg.wParam = message == WM_LBUTTONDOWN ? MOUSE_LEFT : 0;
    msg.lParam = middle;
    msg.time = Now();
    Enqueue(msg);
  }
}

// One cell of a table window (row and column from 0), asked of its table for its text.
class TableCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TableCell(WindowAccessible* table, int row, int column)
      : table_(table), row_(row), column_(column) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  WindowAccessible* table_;
  int row_;
  int column_;
};

class WindowAccessible : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTableInterface {
 public:
  explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
  ~WindowAccessible() override { DropCells(); }
  WindowAccessible(const WindowAccessible&) = delete;
  WindowAccessible& operator=(const WindowAccessible&) = delete;

  // The window, or nullptr once it is gone.
  Window* Shown() const {
    Window* w = WindowOfWidget(widget());
    return w != nullptr && !w->destroyed && !w->hosted ? w : nullptr;
  }

  QAccessible::Role role() const override {
    const Window* w = Shown();
    if (w == nullptr) return QAccessible::NoRole;
    return IsTable() ? QAccessible::Table : QtRole(*w);
  }

  bool IsButton() const {
    const Window* w = Shown();
    return w != nullptr &&
           static_cast<AccessibleRole>(w->accessibleRole) == AccessibleRole::kButton;
  }

  // The client of a table window: the table itself.
  bool IsTable() const {
    const Window* w = Shown();
    return w != nullptr && IsTableWindow(*w) && widget() == w->client;
  }

  // The text of a cell, or nothing when there is no such cell (any more).
  std::optional<std::string> Cell(int row, int column) const {
    const Window* w = Shown();
    if (w == nullptr || row < 0 || column < 0 ||
        std::size_t(row) + 1 >= w->accessibleTable.size() ||
        std::size_t(column) >= w->accessibleTable[std::size_t(row) + 1].size())
      return std::nullopt;
    return w->accessibleTable[std::size_t(row) + 1][std::size_t(column)];
  }

  // Forgets the cells made so far; a screen reader asks for them anew.
  void DropCells() {
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  // The table's interface.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (!Cell(row, column)) return nullptr;
    const int index = row * columnCount() + column;
    if (const auto found = cells_.find(index); found != cells_.end())
      return QAccessible::accessibleInterface(found->second);
    auto* cell = new TableCell(const_cast<WindowAccessible*>(this), row, column);
    cells_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    const Window* w = Shown();
    if (w == nullptr || w->accessibleTable.empty() || column < 0 ||
        std::size_t(column) >= w->accessibleTable.front().size())
      return {};
    return QString::fromStdString(w->accessibleTable.front()[std::size_t(column)]);
  }
  QString rowDescription(int row) const override {
    return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    const Window* w = Shown();
    return w != nullptr && !w->accessibleTable.empty() ? int(w->accessibleTable.front().size()) : 0;
  }
  int rowCount() const override {
    const Window* w = Shown();
    return w != nullptr && !w->accessibleTable.empty() ? int(w->accessibleTable.size()) - 1 : 0;
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

  QString text(QAccessible::Text kind) const override {
    Window* w = Shown();
    if (w == nullptr) return {};
    switch (kind) {
      case QAccessible::Name:
        return w->accessibleName ? QString::fromStdString(*w->accessibleName)
                                 : WithoutMnemonic(w->text);
      case QAccessible::Description: {
        std::string description;
        if (CallProcedure(w, WM_GETDESCRIPTION, 0, reinterpret_cast<LPARAM>(&description)) != 1)
          return {};
        return QString::fromStdString(description);
      }
      case QAccessible::Value:
        return w->accessibleValue ? QString::number(*w->accessibleValue) : QString();
      default: return QAccessibleWidget::text(kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const Window* w = Shown(); w != nullptr && w->accessibleChecked) {
      s.checkable = true;
      s.checked = *w->accessibleChecked;
    }
    // A table reads the window's contents; the keyboard goes to the window, not to it (and the
    // bit of WS_TABSTOP is WS_MAXIMIZEBOX in a top-level window's style).
    if (const Window* w = Shown(); w != nullptr && (w->style & WS_TABSTOP) != 0 && !IsTable()) {
      s.focusable = true;
      s.focused = FocusWindow() == HandleOf(const_cast<Window*>(w));
    }
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    const Window* w = Shown();
    if (type == QAccessible::ValueInterface && w != nullptr && w->accessibleValue)
      return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TableInterface && IsTable())
      return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // A button is pressed as it is clicked.
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (IsButton()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (Window* w = Shown(); w != nullptr && IsButton() && name == pressAction()) {
      PressAsClicked(w);
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  QVariant currentValue() const override {
    const Window* w = Shown();
    return w != nullptr && w->accessibleValue ? QVariant(*w->accessibleValue) : QVariant();
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return 65535; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

  QAccessibleInterface* parent() const override {
    const Window* w = Shown();
    if (IsTable()) return QAccessible::queryAccessibleInterface(w->frame);
    if (w == nullptr || w->parent == nullptr) return QAccessibleWidget::parent();
    return QAccessible::queryAccessibleInterface(w->parent->frame);
  }
  // A table's children are its cells, row by row.
  int childCount() const override {
    return IsTable() ? rowCount() * columnCount() : int(Children().size());
  }
  QAccessibleInterface* child(int index) const override {
    if (IsTable()) {
      const int columns = columnCount();
      return columns > 0 && index >= 0 ? cellAt(index / columns, index % columns) : nullptr;
    }
    const std::vector<QWidget*> children = Children();
    if (index < 0 || index >= int(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (IsTable()) {
      const QAccessibleTableCellInterface* cell =
          const_cast<QAccessibleInterface*>(child)->tableCellInterface();
      return cell != nullptr && cell->table() == this
                 ? cell->rowIndex() * columnCount() + cell->columnIndex()
                 : -1;
    }
    const std::vector<QWidget*> children = Children();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : int(found - children.begin());
  }

 private:
  // The frame's own Qt parts, then the frames of the window's children in the order they
  // were made.
  // The cells made so far, by row * columns + column, registered with Qt (which owns them).
  mutable std::map<int, QAccessible::Id> cells_;

  std::vector<QWidget*> Children() const {
    std::vector<QWidget*> children;
    const Window* w = Shown();
    if (w == nullptr) return children;
    if (IsTableWindow(*w)) children.push_back(w->client);
    for (QObject* object : w->frame->children()) {
      auto* part = qobject_cast<QWidget*>(object);
      if (part != nullptr && part != w->client && !part->isWindow() && WindowOfWidget(part) == w)
        children.push_back(part);
    }
    for (const Window* child : w->children) {
      if (!child->destroyed && child->frame != nullptr) children.push_back(child->frame);
    }
    return children;
  }
};

bool TableCell::isValid() const { return table_->Cell(row_, column_).has_value(); }

QAccessibleInterface* TableCell::parent() const { return table_; }

QAccessibleInterface* TableCell::table() const { return table_; }

QString TableCell::text(QAccessible::Text kind) const {
  if (kind != QAccessible::Name) return {};
  return QString::fromStdString(table_->Cell(row_, column_).value_or(std::string()));
}

// The table's rows share its height, its columns its width: a screen reader that shows where a
// cell is gets it near enough.
QRect TableCell::rect() const {
  const QRect all = table_->rect();
  const int rows = std::max(1, table_->rowCount());
  const int columns = std::max(1, table_->columnCount());
  return QRect(all.x() + all.width() * column_ / columns, all.y() + all.height() * row_ / rows,
               all.width() / columns, all.height() / rows);
}

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const Window* w = WindowOfWidget(widget);
  if (w == nullptr || w->hosted || (widget != w->frame && widget != w->client)) return nullptr;
  return new WindowAccessible(widget);
}

// Tells a screen reader that something of the window changed; nothing while none listens.
void Announce(const Window& w, QAccessible::Event kind) {
  if (!QAccessible::isActive() || w.frame == nullptr) return;
  QAccessibleEvent event(w.frame, kind);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(MakeAccessible); }

void NameByLabels(Window* dialog) {
  for (Window* control : dialog->children) {
    switch (KindOf(*control)) {
      case ControlKind::Edit:
      case ControlKind::ListBox:
      case ControlKind::ComboBox:
        if (const Window* label = LabelOf(*control);
            label != nullptr && control->frame != nullptr && !control->accessibleName) {
          control->frame->setAccessibleName(WithoutMnemonic(label->text));
          // A combo box's line is a control of its own to a screen reader.
          if (QLineEdit* line = TextLineOf(*control); line != nullptr && line != control->frame)
            line->setAccessibleName(WithoutMnemonic(label->text));
        }
        break;
      default: break;
    }
  }
}

}  // namespace platform

void SetAccessibleRole(HWND hwnd, AccessibleRole role) {
  if (platform::Window* w = platform::FromHandle(hwnd)) w->accessibleRole = int(role);
}

void SetAccessibleName(HWND hwnd, const char* name) {
  platform::Window* w = platform::FromHandle(hwnd);
  if (w == nullptr) return;
  std::optional<std::string> newName;
  if (name != nullptr) newName = name;
  if (newName == w->accessibleName) return;
  w->accessibleName = std::move(newName);
  platform::Announce(*w, QAccessible::NameChanged);
}

void SetAccessibleValue(HWND hwnd, int value) {
  platform::Window* w = platform::FromHandle(hwnd);
  if (w == nullptr || w->accessibleValue == value) return;
  w->accessibleValue = value;
  if (!QAccessible::isActive() || w->frame == nullptr) return;
  QAccessibleValueChangeEvent event(w->frame, value);
  QAccessible::updateAccessibility(&event);
}

void SetAccessibleChecked(HWND hwnd, bool checked) {
  platform::Window* w = platform::FromHandle(hwnd);
  if (w == nullptr || w->accessibleChecked == checked) return;
  w->accessibleChecked = checked;
  if (!QAccessible::isActive() || w->frame == nullptr) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(w->frame, changed);
  QAccessible::updateAccessibility(&event);
}

void SetAccessibleTable(HWND hwnd, const std::vector<std::string>& columns,
                        const std::vector<std::vector<std::string>>& rows) {
  platform::Window* w = platform::FromHandle(hwnd);
  if (w == nullptr) return;
  std::vector<std::vector<std::string>> table{columns};
  table.insert(table.end(), rows.begin(), rows.end());
  if (table == w->accessibleTable) return;
  w->accessibleTable = std::move(table);
  if (!QAccessible::isActive() || !platform::IsTableWindow(*w)) return;
  // The cells made for the old table go; a screen reader reads the new one.
  QAccessibleTableModelChangeEvent event(w->client, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&event);
}

void AccessibleDescriptionChanged(HWND hwnd) {
  if (platform::Window* w = platform::FromHandle(hwnd))
    platform::Announce(*w, QAccessible::DescriptionChanged);
}
