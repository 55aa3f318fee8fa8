// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers see of the layer's windows, through Qt's accessibility (AT-SPI on Linux).
//
// A window of the layer is two widgets, its frame and its client (widgets.cpp); a screen reader
// sees one object for it, made for the frame: its children are the window's children in the
// order they were made (a dialog's tab order) after the frame's own Qt parts (a menu bar, scroll
// bars). The client gets an object too, asked for by Qt when it walks up from a hosted control;
// it answers as its frame does. Hosted controls keep Qt's own objects, named here by the label
// before them.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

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

QAccessible::Role QtRole(const Window& w) {
  switch (static_cast<AccessibleRole>(w.accessibleRole)) {
    case AccessibleRole::kPane: return QAccessible::Pane;
    case AccessibleRole::kLabel: return QAccessible::StaticText;
    case AccessibleRole::kPicture: return QAccessible::Graphic;
    case AccessibleRole::kCanvas: return QAccessible::Canvas;
    case AccessibleRole::kTable: return QAccessible::Table;
    case AccessibleRole::kCheckBox: return QAccessible::CheckBox;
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
class WindowAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  // The window, or nullptr once it is gone.
  Window* Shown() const {
    Window* w = WindowOfWidget(widget());
    return w != nullptr && !w->destroyed && !w->hosted ? w : nullptr;
  }

  QAccessible::Role role() const override {
    const Window* w = Shown();
    return w != nullptr ? QtRole(*w) : QAccessible::NoRole;
  }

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
    if (const Window* w = Shown(); w != nullptr && (w->style & WS_TABSTOP) != 0) {
      s.focusable = true;
      s.focused = FocusWindow() == HandleOf(const_cast<Window*>(w));
    }
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    const Window* w = Shown();
    if (type == QAccessible::ValueInterface && w != nullptr && w->accessibleValue)
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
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
    if (w == nullptr || w->parent == nullptr) return QAccessibleWidget::parent();
    return QAccessible::queryAccessibleInterface(w->parent->frame);
  }
  int childCount() const override { return int(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> children = Children();
    if (index < 0 || index >= int(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const std::vector<QWidget*> children = Children();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : int(found - children.begin());
  }

 private:
  // The frame's own Qt parts, then the frames of the window's children in the order they
  // were made.
  std::vector<QWidget*> Children() const {
    std::vector<QWidget*> children;
    const Window* w = Shown();
    if (w == nullptr) return children;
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

void AccessibleDescriptionChanged(HWND hwnd) {
  if (platform::Window* w = platform::FromHandle(hwnd))
    platform::Announce(*w, QAccessible::DescriptionChanged);
}
