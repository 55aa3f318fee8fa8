// SPDX-License-Identifier: GPL-3.0-or-later
// The test hooks that look at what was painted (test_hooks.h): the counters of drawing, the
// pixels and update regions of windows, the screen scale, and pictures of windows and of the
// whole screen (scripts/screenshots.sh ui-demo looks at what a person would see).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <string>

#include "platform/device_context.h"
#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/test_hooks/test_seams.h"

namespace platform_test {

using platform::Window;

const PaintCounts& Counts() { return platform::MutableCounts(); }

void ResetCounts() { platform::MutableCounts() = {}; }

COLORREF ClientPixel(HWND hwnd, int x, int y) {
  Window* w = platform::FromHandle(hwnd);
  if (!w || x < 0 || y < 0 || x >= w->backing.width || y >= w->backing.height) return CLR_INVALID;
  return platform::ToColorref(w->backing.At(x, y));
}

RECT UpdateRect(HWND hwnd) {
  Window* w = platform::FromHandle(hwnd);
  return w ? w->update : RECT{};
}

void SetScreenScale(int scale) { platform::SetScreenScale(scale); }

bool SaveWindowImage(HWND hwnd, const std::string& pngPath) {
  Window* w = platform::FromHandle(hwnd);
  if (!w || !w->frame) return false;
  QWidget* widget = platform::IsTopLevel(*w) ? w->frame : w->client;
  return widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

// On X11 the screen is the root window with every window on it; the offscreen platform has no
// screen contents.
bool SaveScreenImage(const std::string& pngPath) {
  platform::EnsureApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || QGuiApplication::platformName() == "offscreen") return false;
  const QPixmap picture = screen->grabWindow(0);
  return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

bool SaveFramedWindowImage(HWND hwnd, const std::string& pngPath) {
  Window* w = platform::FromHandle(hwnd);
  platform::EnsureApplication();
  if (!w || !w->frame || !platform::IsTopLevel(*w) ||
      QGuiApplication::platformName() == "offscreen") {
    return false;
  }
  const QRect outside = w->frame->frameGeometry();
  if (outside == w->frame->geometry()) return false;  // no window manager's frame
  QScreen* screen = w->frame->screen();
  if (screen == nullptr) return false;
  const QRect area = screen->geometry();
  const QPixmap picture = screen->grabWindow(0, outside.x() - area.x(), outside.y() - area.y(),
                                             outside.width(), outside.height());
  return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace platform_test
