// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt widgets that show the layer's windows. A window has a frame widget and a client
// widget: for a top-level window the frame is the Qt top-level widget with the menu bar above
// the client; for a child it draws the border and the caption bar around the client. The client
// widget only copies the window's backing image to the screen.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

#include "platform/desktop.h"
#include "platform/device_context.h"
#include "platform/host_widgets.h"
#include "platform/internal.h"

namespace platform {
namespace {

// Colours of the caption bar of child windows and of the border.
constexpr QRgb kCaptionColour = qRgb(0, 0, 128);
constexpr QRgb kCaptionTextColour = qRgb(255, 255, 255);
constexpr QRgb kBorderColour = qRgb(0, 0, 0);
// The states in which the window manager fills the screen with a top-level window.
constexpr Qt::WindowStates kFillingStates = Qt::WindowFullScreen | Qt::WindowMaximized;

std::unordered_map<const QWidget*, Window*>& WidgetWindows() {
  static std::unordered_map<const QWidget*, Window*> map;
  return map;
}

std::vector<QPointer<QWidget>>& Retired() {
  static std::vector<QPointer<QWidget>> retired;
  return retired;
}

// Shows the backing image, scaled to the device's pixels without smoothing, so that blocks stay
// crisp on HiDPI screens; where the layer keeps a screen picture at the screen's resolution
// (ScreenScale ≥ 2), that picture, pixel for pixel.
class ClientView : public QWidget {
 public:
  ClientView(Window* w, QWidget* parent) : QWidget(parent), window_(w) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }
  void Detach() { window_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!window_) return;
    const Pixels& b = window_->backing;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (b.width <= 0 || b.height <= 0) return;
    const QRect r = event->rect() & QRect(0, 0, b.width, b.height);
    const Pixels* fine = FineImage(window_);
    const Pixels& shown = fine ? *fine : b;
    ++MutableCounts().screenPaints;
    if (shown.IsFlat()) {
      painter.fillRect(r, QColor::fromRgb(shown.flat));
      return;
    }
    const int scale = fine ? window_->fineScale : 1;
    const QImage image(reinterpret_cast<const uchar*>(shown.data.data()), shown.width, shown.height,
                       shown.width * 4, QImage::Format_RGB32);
    painter.drawImage(QRectF(r), image,
                      QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale));
  }
  bool event(QEvent* event) override {
    if (window_ && TranslateQtInput(window_, this, event)) return true;
    return QWidget::event(event);
  }

 private:
  Window* window_;
};

class FrameView : public QWidget {
 public:
  FrameView(Window* w, QWidget* parent, Qt::WindowFlags flags)
      : QWidget(parent, flags), window_(w) {
    setFocusPolicy(Qt::NoFocus);
  }
  void Detach() {
    window_ = nullptr;
    if (menuBar_) {
      menuBar_->hide();
      menuBar_->setParent(nullptr);
    }
  }
  void SetClient(QWidget* client) { client_ = client; }
  void SetMenuBar(QWidget* bar) {
    if (menuBar_ && menuBar_ != bar) {
      menuBar_->hide();
      menuBar_->setParent(nullptr);
    }
    menuBar_ = bar;
    if (bar) {
      bar->setParent(this);
      bar->show();
    }
    Layout();
  }
  QWidget* MenuBar() const { return menuBar_; }
  int MenuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

  // Places the menu bar and the client widget of a top-level window.
  void Layout() {
    if (!isWindow() || !client_) return;
    int bar = MenuHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), bar);
    POINT size = window_ ? ClientSize(*window_) : POINT{width(), std::max(0, height() - bar)};
    client_->setGeometry(0, bar, size.x, size.y);
    if (window_) PlaceScrollBars(window_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!window_ || isWindow()) return;
    PaintNonClient();
  }
  void resizeEvent(QResizeEvent*) override {
    if (!window_ || !isWindow()) return;
    RECT& r = window_->rect;
    if (r.right - r.left != width() || r.bottom - r.top != height()) {
      r.right = r.left + width();
      r.bottom = r.top + height();
    }
    Layout();
    ApplyClientSize(window_, true);
  }
  void moveEvent(QMoveEvent*) override {
    if (!window_ || !isWindow()) return;
    RECT& r = window_->rect;
    QPoint p = geometry().topLeft();
    if (p.x() != r.left || p.y() != r.top) r = Offset(r, p.x() - r.left, p.y() - r.top);
  }
  void closeEvent(QCloseEvent* event) override {
    // Closing goes the program's way: WM_SYSCOMMAND SC_CLOSE, WM_CLOSE, DestroyWindow.
    event->ignore();
    if (window_ && window_->enabled) {  // a disabled window (a dialog's owner) does not close
      MSG msg;
      msg.hwnd = window_;
      msg.message = WM_SYSCOMMAND;
      msg.wParam = SC_CLOSE;
      msg.time = Now();
      Enqueue(msg);
    }
  }
  bool event(QEvent* event) override {
    if (window_ && TranslateQtInput(window_, this, event)) return true;
    if (window_ && isWindow() &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)) {
      PostActivation(event->type() == QEvent::WindowActivate);
    }
    if (window_ && isWindow() && event->type() == QEvent::WindowStateChange) RefuseFillingStates();
    return QWidget::event(event);
  }

 private:
  // A top-level window without a sizing border keeps the size the program gave it: a state in
  // which the window manager fills the screen with it (full screen, which window managers offer
  // even to a window of fixed size, or maximised) is given back at once, and the window manager
  // puts the window back in its place at its size. It is given back after the change has been
  // taken in, as Qt wants no change of state from within the notice of one.
  void RefuseFillingStates() {
    if ((window_->style & WS_THICKFRAME) != 0 || (windowState() & kFillingStates) == 0) return;
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() & ~kFillingStates); }, Qt::QueuedConnection);
  }

  // The window becomes the active window or stops being it: WM_ACTIVATE is posted, so that it
  // comes in order with the input around it.
  void PostActivation(bool active) {
    MSG msg;
    msg.hwnd = window_;
    msg.message = WM_ACTIVATE;
    msg.wParam = active ? WA_ACTIVE : WA_INACTIVE;
    msg.lParam = 0;
    msg.time = Now();
    Enqueue(msg);
  }

  void PaintNonClient() {
    QPainter painter(this);
    QRect all = rect();
    POINT origin = ClientOrigin(*window_);
    if ((window_->style & WS_CAPTION) == WS_CAPTION) {
      int top = origin.y - GetSystemMetrics(SM_CYCAPTION);
      QRect caption(origin.x, top, all.width() - 2 * origin.x, GetSystemMetrics(SM_CYCAPTION) - 1);
      painter.fillRect(caption, QColor(kCaptionColour));
      painter.setPen(QColor(kBorderColour));
      painter.drawLine(origin.x, origin.y - 1, all.width() - origin.x - 1, origin.y - 1);
      painter.setPen(QColor(kCaptionTextColour));
      painter.setFont(SystemFont(false));
      painter.drawText(caption, Qt::AlignCenter, QString::fromStdString(window_->text));
    }
    if (origin.x > 0) {
      painter.setPen(QColor(kBorderColour));
      painter.drawRect(all.adjusted(0, 0, -1, -1));
    }
  }

  Window* window_;
  QWidget* client_ = nullptr;
  QPointer<QWidget> menuBar_;
};

FrameView* FrameOf(const Window* w) {
  return w && !w->hosted ? static_cast<FrameView*>(w->frame) : nullptr;
}

// The window system's frame of a top-level window, from its style: a title bar for
// WS_CAPTION, the close button and window menu for WS_SYSMENU, the minimize and maximize
// buttons for their boxes. An owned window is a dialog-type window that stays above its owner.
Qt::WindowFlags TopLevelFlags(DWORD style, bool owned) {
  Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
  flags |= Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Keeps the layer's focus in step when the user clicks into a hosted control.
class HostedFocusWatcher : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      if (Window* w = WindowOfWidget(static_cast<QWidget*>(object))) NoteFocus(w);
    }
    return false;
  }
};

HostedFocusWatcher& FocusWatcher() {
  static HostedFocusWatcher watcher;
  return watcher;
}

void CreateHostedWidget(Window* w, QWidget* parentClient) {
  QWidget* control = w->windowClass->makeControl(w);
  if (!control) control = new QWidget;
  control->setParent(parentClient);
  control->installEventFilter(&FocusWatcher());
  w->frame = w->client = control;
  WidgetWindows()[control] = w;
}

}  // namespace

void CreateWidgets(Window* w) {
  QWidget* parentClient = w->parent ? w->parent->client : nullptr;
  if (w->hosted) {
    CreateHostedWidget(w, parentClient);
  } else {
    FrameView* frame;
    if (w->parent) {
      frame = new FrameView(w, parentClient, {});
    } else {
      // An owned window stays above its owner.
      QWidget* ownerFrame = w->owner ? w->owner->frame : nullptr;
      frame = new FrameView(w, ownerFrame, TopLevelFlags(w->style, ownerFrame != nullptr));
      frame->setWindowTitle(QString::fromStdString(w->text));
    }
    auto* client = new ClientView(w, frame);
    frame->SetClient(client);
    if (w->windowClass->cursor) client->setCursor(MakeCursor(w->windowClass->cursor));
    w->frame = frame;
    w->client = client;
    WidgetWindows()[frame] = w;
    WidgetWindows()[client] = w;
  }
  w->frame->hide();
  w->frame->setEnabled(w->enabled);
  PlaceWidgets(w);
}

void PlaceWidgets(Window* w) {
  if (!w->frame) return;
  const QRect place = ToQRect(w->rect);
  FrameView* frame = FrameOf(w);
  // A top-level window without a sizing border keeps the size the program gives it: the window
  // manager offers neither resizing nor maximizing for it.
  if (frame && frame->isWindow() && !(w->style & WS_THICKFRAME)) frame->setFixedSize(place.size());
  w->frame->setGeometry(place);
  if (frame) {
    if (frame->isWindow()) {
      frame->Layout();
    } else {
      POINT origin = ClientOrigin(*w);
      POINT size = ClientSize(*w);
      w->client->setGeometry(origin.x, origin.y, size.x, size.y);
      PlaceScrollBars(w);
    }
  }
}

void ShowWidgets(Window* w, int cmdShow) {
  if (!w->frame) return;
  if (cmdShow == SW_HIDE) {
    w->frame->hide();
    return;
  }
  w->client->show();
  if (!w->frame->isWindow()) {
    w->frame->show();
  } else if (cmdShow == SW_SHOWMAXIMIZED) {
    w->frame->showMaximized();
  } else if (cmdShow == SW_SHOWMINIMIZED) {
    w->frame->showMinimized();
  } else {
    w->frame->show();
  }
}

void EnableWidgets(Window* w) {
  if (!w->frame) return;
  FrameView* frame = FrameOf(w);
  if (!frame || !frame->isWindow()) {
    w->frame->setEnabled(w->enabled);
    return;
  }
  // A top-level frame is also the Qt parent of the windows it owns (a modal dialog above all),
  // which must stay usable while it is disabled: only its client area and menu bar go grey.
  w->client->setEnabled(w->enabled);
  if (QWidget* bar = frame->MenuBar()) bar->setEnabled(w->enabled);
}

// A Wayland client cannot activate its own windows: the compositor decides (Qt only warns), and
// gives the focus to a new window itself.
void FocusWidgets(Window* w) {
  if (!w->client) return;
  static const bool compositorActivates = QGuiApplication::platformName().startsWith("wayland");
  if (w->frame->isWindow() && !compositorActivates) w->frame->activateWindow();
  w->client->setFocus(Qt::OtherFocusReason);
}

void RefreshNonClient(Window* w) {
  if (w->hosted || !w->frame) return;
  if (w->frame->isWindow()) {
    w->frame->setWindowTitle(QString::fromStdString(w->text));
  } else {
    w->frame->update();
  }
}

void ApplyClassIcon(Window* w) {
  if (w->hosted || !w->frame || !w->frame->isWindow() || !w->windowClass->icon) return;
  w->frame->setWindowIcon(MakeIcon(w->windowClass->icon));
}

void ShowBacking(Window* w, const RECT* rect) {
  if (!w || w->hosted || !w->client) return;
  if (rect) {
    w->client->update(ToQRect(*rect));
  } else {
    w->client->update();
  }
}

void RetireWidgets(Window* w) {
  auto detach = [](QWidget* widget) {
    if (!widget) return;
    WidgetWindows().erase(widget);
    widget->removeEventFilter(&FocusWatcher());
    widget->hide();
    Retired().emplace_back(widget);
  };
  if (FrameView* frame = FrameOf(w)) {
    frame->Detach();
    static_cast<ClientView*>(w->client)->Detach();
    WidgetWindows().erase(w->client);
  }
  detach(w->frame);
  w->frame = w->client = nullptr;
}

void FlushRetiredWidgets() {
  auto retired = std::move(Retired());
  Retired().clear();
  for (QPointer<QWidget>& widget : retired) delete widget.data();
}

int MenuBarHeight(const Window& w) {
  FrameView* frame = FrameOf(&w);
  return frame && frame->isWindow() ? frame->MenuHeight() : 0;
}

}  // namespace platform

int GetMenuBarWidth(HWND hwnd) {
  platform::FrameView* frame = platform::FrameOf(platform::FromHandle(hwnd));
  if (!frame || !frame->isWindow() || !frame->MenuBar()) return 0;
  return frame->MenuBar()->sizeHint().width();
}

namespace platform {

RECT ScreenArea() {
  EnsureApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return RECT{0, 0, 1024, 768};
  QRect r = screen->geometry();
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

RECT WorkArea() {
  EnsureApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return ScreenArea();
  QRect r = screen->availableGeometry();
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// What the window manager's frame adds around a top-level window: measured on a shown window
// that has one; before any window is shown, room for a usual title bar and border; nothing
// where windows show without a frame (no window manager).
RECT FrameMargins() {
  constexpr RECT kUsualFrame{4, 28, 4, 4};
  bool shown = false;
  for (Window* w : AllWindows()) {
    if (!IsTopLevel(*w) || !w->frame || !w->frame->isVisible()) continue;
    shown = true;
    const QRect inner = w->frame->geometry();
    const QRect outer = w->frame->frameGeometry();
    if (outer != inner) {
      return RECT{inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
  }
  return shown ? RECT{0, 0, 0, 0} : kUsualFrame;
}

RECT KeepRectOnWorkArea(const RECT& rect) {
  const RECT area = WorkArea();
  const RECT frame = FrameMargins();
  const int left = area.left + frame.left, top = area.top + frame.top;
  const int right = area.right - frame.right, bottom = area.bottom - frame.bottom;
  const int width = std::max(1, std::min(int(rect.right - rect.left), right - left));
  const int height = std::max(1, std::min(int(rect.bottom - rect.top), bottom - top));
  const int x = std::clamp(int(rect.left), left, std::max(left, right - width));
  const int y = std::clamp(int(rect.top), top, std::max(top, bottom - height));
  return RECT{x, y, x + width, y + height};
}

Window* WindowOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    auto it = WidgetWindows().find(widget);
    if (it != WidgetWindows().end()) return it->second;
  }
  return nullptr;
}

void SetMenuBarWidget(HWND hwnd, QWidget* menuBar) {
  Window* w = FromHandle(hwnd);
  FrameView* frame = FrameOf(w);
  if (!frame || !frame->isWindow()) return;
  frame->SetMenuBar(menuBar);
  ApplyClientSize(w, true);
}

QWidget* MenuBarWidget(HWND hwnd) {
  FrameView* frame = FrameOf(FromHandle(hwnd));
  return frame ? frame->MenuBar() : nullptr;
}

QWidget* FrameWidget(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w ? w->frame : nullptr;
}

QWidget* ClientWidget(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w ? w->client : nullptr;
}

}  // namespace platform
