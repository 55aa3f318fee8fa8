// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll bars of windows with WS_VSCROLL or WS_HSCROLL: real Qt scroll bars along the right and
// bottom edges of the client area, whose position and range belong to the program.
//
// The user's clicks and drags arrive as posted WM_VSCROLL and WM_HSCROLL messages: wParam
// SB_LINEUP, SB_LINEDOWN (the arrows), SB_PAGEUP, SB_PAGEDOWN (the trough), SB_THUMBTRACK
// while the thumb is dragged and SB_THUMBPOSITION where it is let go, SB_TOP and SB_BOTTOM,
// each followed by SB_ENDSCROLL when the mouse button is released; the low word of lParam is
// the thumb's position. The bar itself does not move: the program answers with SetScrollPos,
// as it decides how far a step goes (only the dragged thumb follows the mouse meanwhile).
//
// A bar shows while its range is not 0 to 0. Showing or hiding one changes the client area,
// which the window learns through WM_SIZE at once, as the program expects of SetScrollRange.
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <memory>

#include "platform/host_widgets.h"
#include "platform/internal.h"
#include "platform/test_hooks/test_seams.h"

using platform::PostScroll;
using platform::Window;

namespace {

struct ScrollBar {
  int minimum = 0;
  int maximum = 0;
  int position = 0;
  QPointer<QScrollBar> widget;
};

struct ScrollBars {
  ScrollBar bars[2];  // indexed by SB_HORZ and SB_VERT
};

bool Shown(const ScrollBar& bar) { return bar.minimum != 0 || bar.maximum != 0; }

ScrollBars* BarsOf(const Window& w) {
  if (!w.extra) return nullptr;
  return static_cast<ScrollBars*>(
      static_cast<platform::UiRecord*>(w.extra.get())->scrollBars.get());
}

ScrollBar* BarOf(HWND hwnd, int which, bool make) {
  Window* w = platform::FromHandle(hwnd);
  if (w == nullptr || w->hosted || (which != SB_HORZ && which != SB_VERT)) return nullptr;
  platform::UiRecord& record = platform::UiRecordOf(*w);
  if (!record.scrollBars) {
    if (!make) return nullptr;
    record.scrollBars = std::make_shared<ScrollBars>();
  }
  return &static_cast<ScrollBars*>(record.scrollBars.get())->bars[which];
}

UINT ScrollMessage(int which) { return which == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

// Turns the user's actions on the Qt bar into scroll messages, and keeps the bar where the
// program put it.
void Connect(HWND hwnd, int which, QScrollBar* widget) {
  QObject::connect(widget, &QAbstractSlider::actionTriggered, widget,
                   [hwnd, which, widget](int action) {
                     ScrollBar* bar = BarOf(hwnd, which, false);
                     if (bar == nullptr) return;
                     UINT code;
                     switch (action) {
                       case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
                       case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
                       case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
                       case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
                       case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
                       case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
                       default: return;
                     }
                     widget->setSliderPosition(bar->position);
                     PostScroll(hwnd, which, code, bar->position);
                   });
  QObject::connect(widget, &QAbstractSlider::sliderMoved, widget, [hwnd, which](int position) {
    PostScroll(hwnd, which, SB_THUMBTRACK, position);
  });
  QObject::connect(widget, &QAbstractSlider::sliderReleased, widget, [hwnd, which, widget] {
    PostScroll(hwnd, which, SB_THUMBPOSITION, widget->sliderPosition());
  });
  QObject::connect(widget, &QAbstractSlider::valueChanged, widget, [hwnd, which, widget] {
    if (ScrollBar* bar = BarOf(hwnd, which, false);
        bar != nullptr && widget->value() != bar->position) {
      const QSignalBlocker quiet(widget);
      widget->setValue(bar->position);
    }
  });
}

// Every press ends with SB_ENDSCROLL once the button is up again.
class ReleaseWatcher : public QObject {
 public:
  ReleaseWatcher(HWND hwnd, int which, QObject* parent)
      : QObject(parent), hwnd_(hwnd), which_(which) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease)
      if (ScrollBar* bar = BarOf(hwnd_, which_, false))
        PostScroll(hwnd_, which_, SB_ENDSCROLL, bar->position);
    return false;
  }

 private:
  HWND hwnd_;
  int which_;
};

void ShowBar(HWND hwnd, int which, ScrollBar& bar) {
  Window* w = platform::FromHandle(hwnd);
  if (!bar.widget && w->frame != nullptr) {
    auto* widget = new QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, w->frame);
    widget->setTracking(false);
    widget->setPageStep(1);
    widget->setFocusPolicy(Qt::NoFocus);
    Connect(hwnd, which, widget);
    widget->installEventFilter(new ReleaseWatcher(hwnd, which, widget));
    bar.widget = widget;
  }
  if (!bar.widget) return;
  const QSignalBlocker quiet(bar.widget.data());
  bar.widget->setRange(bar.minimum, bar.maximum);
  bar.widget->setValue(bar.position);
  bar.widget->setVisible(Shown(bar));
}

}  // namespace

namespace platform {

POINT ScrollBarRoom(const Window& w) {
  POINT room{0, 0};
  if (const ScrollBars* bars = BarsOf(w)) {
    if (Shown(bars->bars[SB_VERT])) room.x = GetSystemMetrics(SM_CXVSCROLL);
    if (Shown(bars->bars[SB_HORZ])) room.y = GetSystemMetrics(SM_CYHSCROLL);
  }
  return room;
}

void PlaceScrollBars(Window* w) {
  ScrollBars* bars = w != nullptr ? BarsOf(*w) : nullptr;
  if (bars == nullptr) return;
  const POINT origin = ClientOrigin(*w);
  const POINT size = ClientSize(*w);
  if (QScrollBar* vertical = bars->bars[SB_VERT].widget)
    vertical->setGeometry(origin.x + size.x, origin.y, GetSystemMetrics(SM_CXVSCROLL), size.y);
  if (QScrollBar* horizontal = bars->bars[SB_HORZ].widget)
    horizontal->setGeometry(origin.x, origin.y + size.y, size.x, GetSystemMetrics(SM_CYHSCROLL));
}

}  // namespace platform

void SetScrollRange(HWND hwnd, int which, int minPos, int maxPos, BOOL) {
  ScrollBar* bar = BarOf(hwnd, which, true);
  if (bar == nullptr) return;
  const bool wasShown = Shown(*bar);
  bar->minimum = std::min(minPos, maxPos);
  bar->maximum = std::max(minPos, maxPos);
  bar->position = std::clamp(bar->position, bar->minimum, bar->maximum);
  ShowBar(hwnd, which, *bar);
  Window* w = platform::FromHandle(hwnd);
  if (Shown(*bar) != wasShown) {
    platform::PlaceWidgets(w);
    platform::ApplyClientSize(w, true);
  }
  if (platform::FromHandle(hwnd) != nullptr) platform::PlaceScrollBars(w);
}

int SetScrollPos(HWND hwnd, int which, int pos, BOOL) {
  ScrollBar* bar = BarOf(hwnd, which, true);
  if (bar == nullptr) return 0;
  const int previous = bar->position;
  bar->position = std::clamp(pos, bar->minimum, bar->maximum);
  ShowBar(hwnd, which, *bar);
  return previous;
}

int GetScrollPos(HWND hwnd, int which) {
  ScrollBar* bar = BarOf(hwnd, which, false);
  return bar != nullptr ? bar->position : 0;
}

namespace platform {

QScrollBar* ShownScrollBar(HWND hwnd, int which) {
  ScrollBar* bar = BarOf(hwnd, which, false);
  return bar != nullptr && bar->widget && bar->widget->isVisible() ? bar->widget.data() : nullptr;
}

void PostScroll(HWND hwnd, int which, UINT code, int position) {
  PostMessage(hwnd, ScrollMessage(which), code, MAKELPARAM(WORD(position), 0));
}

}  // namespace platform
