// SPDX-License-Identifier: GPL-3.0-or-later
// Menus: menu bars built from the program's menu tables, shown as Qt menu bars.
//
// A MenuObject is the layer's copy of one menu table: its items carry the ids, texts and the
// greyed and checked states, so GetMenu, EnableMenuItem and CheckMenuItem work on data, and
// the Qt menu bar that shows it is built when the menu is given to a window (SetMenu) and
// kept in step afterwards. Choosing an item posts WM_COMMAND (wParam the id, lParam 0) to
// the window that owns the menu: posted rather than sent, because Qt reports the choice from
// inside its own menu handling, and the program's answer may run a modal dialog.
//
// Item texts keep their form: '&' marks the mnemonic (Qt's convention too) and the text after
// a tab is shown at the right of the item as its key, as Qt's menus do with such texts. No Qt
// shortcut is bound to that key: the program's accelerator table does that work.
//
// A popup whose title begins with a backspace belongs at the right end of the menu bar. Qt's
// menu bar lays all its menus out from the left, so such popups go into a second menu bar in
// the top right corner of the first, where they look and work like the others.
//
// Lifetime: menus are kept here until the window they were given to is gone; the next
// LoadMenu or a test reset frees them. The window object's `menu` field records the menu of
// a top-level window (CreateWindow with a menu or a class menu calls SetMenu).
#include "platform/menus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/test_hooks/test_seams.h"

struct MenuItem {
  std::string text;
  UINT id = 0;
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  std::vector<MenuItem> items;
  QPointer<QAction> action;  // its action in the shown menu bar, while there is one
};

struct MenuObject {
  std::vector<MenuItem> bar;
  HWND owner = nullptr;      // the window it was given to
  bool wasAttached = false;  // once given to a window, it goes with that window
  QPointer<QMenuBar> widget;
};

namespace {

std::vector<std::unique_ptr<MenuObject>>& Menus() {
  static std::vector<std::unique_ptr<MenuObject>> menus;
  return menus;
}

void DeleteWidget(MenuObject& menu) {
  if (menu.widget) {
    if (menu.owner != nullptr && platform::MenuBarWidget(menu.owner) == menu.widget)
      platform::SetMenuBarWidget(menu.owner, nullptr);
    delete menu.widget.data();
  }
}

// Frees the menus whose window is gone.
void PurgeMenus() {
  auto& menus = Menus();
  std::erase_if(menus, [](const std::unique_ptr<MenuObject>& menu) {
    if (!menu->wasAttached || IsWindow(menu->owner)) return false;
    DeleteWidget(*menu);
    return true;
  });
}

void ForgetAllMenus() {
  for (auto& menu : Menus()) DeleteWidget(*menu);
  Menus().clear();
}

MenuItem CopyTemplate(const MenuTemplate& entry) {
  MenuItem item;
  item.text = entry.text != nullptr ? entry.text : "";
  item.id = entry.id;
  item.flags = entry.flags;
  if (!entry.items.empty()) item.flags |= MF_POPUP;
  for (const MenuTemplate& child : entry.items) item.items.push_back(CopyTemplate(child));
  return item;
}

MenuObject* FromHandle(HMENU handle) {
  for (auto& menu : Menus())
    if (menu.get() == handle) return menu.get();
  return nullptr;
}

MenuItem* FindItem(std::vector<MenuItem>& items, UINT id) {
  for (MenuItem& item : items) {
    if ((item.flags & MF_POPUP) != 0) {
      if (MenuItem* found = FindItem(item.items, id)) return found;
    } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

bool IsGreyed(const MenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

void ShowState(const MenuItem& item) {
  if (!item.action) return;
  // Only a checked item is checkable, so that an unchecked one shows no empty box.
  const bool checked = (item.flags & MF_CHECKED) != 0;
  item.action->setEnabled(!IsGreyed(item));
  item.action->setCheckable(checked);
  item.action->setChecked(checked);
}

void AddItems(QMenu* menu, std::vector<MenuItem>& items, MenuObject* owner);

// Adds one entry to a menu bar or a popup; `target` is either.
template <typename Target>
void AddEntry(Target* target, MenuItem& item, MenuObject* owner) {
  if ((item.flags & MF_SEPARATOR) != 0 || (item.text.empty() && (item.flags & MF_POPUP) == 0)) {
    target->addSeparator();
    return;
  }
  QString text = QString::fromStdString(item.text);
  if (text.startsWith('\b')) text.remove(0, 1);
  if ((item.flags & MF_POPUP) != 0) {
    QMenu* popup = target->addMenu(text);
    item.action = popup->menuAction();
    AddItems(popup, item.items, owner);
  } else {
    QAction* action = target->addAction(text);
    item.action = action;
    // Qt flips a checkable action when it is chosen; the check mark is the program's to set.
    MenuItem* chosen = &item;  // items never move once the menu is loaded
    QObject::connect(action, &QAction::triggered, action, [owner, chosen] {
      ShowState(*chosen);
      if (owner->owner != nullptr) PostMessage(owner->owner, WM_COMMAND, chosen->id, 0);
    });
  }
  ShowState(item);
}

void AddItems(QMenu* menu, std::vector<MenuItem>& items, MenuObject* owner) {
  for (MenuItem& item : items) AddEntry(menu, item, owner);
}

bool BelongsRight(const MenuItem& item) {
  return (item.flags & MF_HELP) != 0 || (!item.text.empty() && item.text.front() == '\b');
}

// Every Qt menu bar makes an overflow button for the menus it cannot fit, and asks the style
// for its icon at once, which decodes a PNG and brings in Qt's image plugins and their
// libraries. The layer's menu bars fit, nearly always: their button gets its icon (the same,
// from the same style) when it is first shown.
class MenuBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton && building) return QIcon();
    return QProxyStyle::standardIcon(which, option, widget);
  }
  bool building = false;  // a menu bar of the layer is being made
};

MenuBarStyle* TheMenuBarStyle() { return dynamic_cast<MenuBarStyle*>(QApplication::style()); }

class OverflowIconGiver : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* button = static_cast<QToolButton*>(object);
      if (button->icon().isNull()) {
        button->setIcon(button->style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton,
                                                      nullptr, button->parentWidget()));
      }
      button->removeEventFilter(this);
    }
    return false;
  }
};

QMenuBar* NewMenuBar(QWidget* parent) {
  MenuBarStyle* style = TheMenuBarStyle();
  if (style) style->building = true;
  auto* bar = new QMenuBar(parent);
  if (style) style->building = false;
  bar->setNativeMenuBar(false);  // the menu belongs inside the window, as the program draws it
  static OverflowIconGiver giver;
  if (auto* button = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"),
                                                  Qt::FindDirectChildrenOnly))
    button->installEventFilter(&giver);
  return bar;
}

QMenuBar* BuildMenuBar(MenuObject* menu) {
  auto* bar = NewMenuBar(nullptr);
  QMenuBar* right = nullptr;
  for (MenuItem& item : menu->bar) {
    if (!BelongsRight(item)) {
      AddEntry(bar, item, menu);
      continue;
    }
    if (right == nullptr) {
      right = NewMenuBar(bar);
      bar->setCornerWidget(right, Qt::TopRightCorner);
    }
    AddEntry(right, item, menu);
  }
  return bar;
}

struct ResetRegistration {
  ResetRegistration() { platform::AddResetHook(ForgetAllMenus); }
};
const ResetRegistration registration;

}  // namespace

namespace platform {

void InstallMenuBarStyle() {
  if (!TheMenuBarStyle()) QApplication::setStyle(new MenuBarStyle(QApplication::style()));
}

}  // namespace platform

bool IsMenuCommandGreyed(HMENU handle, UINT id) {
  MenuObject* menu = FromHandle(handle);
  if (menu == nullptr) return false;
  MenuItem* item = FindItem(menu->bar, id);
  return item != nullptr && IsGreyed(*item);
}

HMENU LoadMenu(HINSTANCE, const char* name) {
  const MenuResource* resource = platform::FindMenuResource(name);
  if (resource == nullptr) return nullptr;
  PurgeMenus();
  auto menu = std::make_unique<MenuObject>();
  for (const MenuTemplate& entry : resource->bar) menu->bar.push_back(CopyTemplate(entry));
  Menus().push_back(std::move(menu));
  return Menus().back().get();
}

HMENU GetMenu(HWND hwnd) {
  platform::Window* window = platform::FromHandle(hwnd);
  return window != nullptr ? window->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU handle) {
  platform::Window* window = platform::FromHandle(hwnd);
  if (window == nullptr || !platform::IsTopLevel(*window)) return FALSE;
  MenuObject* menu = FromHandle(handle);
  if (handle != nullptr && menu == nullptr) return FALSE;
  if (MenuObject* old = FromHandle(window->menu); old != nullptr && old != menu) {
    DeleteWidget(*old);
    old->owner = nullptr;
  }
  window->menu = handle;
  if (menu == nullptr) {
    platform::SetMenuBarWidget(hwnd, nullptr);
    return TRUE;
  }
  if (menu->owner != nullptr && menu->owner != hwnd) DeleteWidget(*menu);
  menu->owner = hwnd;
  menu->wasAttached = true;
  platform::EnsureApplication();
  if (!menu->widget) menu->widget = BuildMenuBar(menu);
  platform::SetMenuBarWidget(hwnd, menu->widget);
  return TRUE;
}

int EnableMenuItem(HMENU handle, UINT id, UINT flags) {
  MenuObject* menu = FromHandle(handle);
  MenuItem* item = menu != nullptr ? FindItem(menu->bar, id) : nullptr;
  if (item == nullptr) return -1;
  int previous = static_cast<int>(item->flags & (MF_GRAYED | MF_DISABLED));
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  ShowState(*item);
  return previous;
}

DWORD CheckMenuItem(HMENU handle, UINT id, UINT flags) {
  MenuObject* menu = FromHandle(handle);
  MenuItem* item = menu != nullptr ? FindItem(menu->bar, id) : nullptr;
  if (item == nullptr) return DWORD(-1);
  DWORD previous = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  ShowState(*item);
  return previous;
}

// The shown menu bar follows every change at once, so there is nothing left to redraw.
BOOL DrawMenuBar(HWND hwnd) { return platform::FromHandle(hwnd) != nullptr ? TRUE : FALSE; }

QAction* platform::MenuItemAction(HWND hwnd, UINT id) {
  MenuObject* menu = ::FromHandle(GetMenu(hwnd));
  MenuItem* item = menu != nullptr ? FindItem(menu->bar, id) : nullptr;
  return item != nullptr ? item->action.data() : nullptr;
}
