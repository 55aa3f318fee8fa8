// SPDX-License-Identifier: GPL-3.0-or-later
// The test hooks that act as the user does with keyboard, mouse, menus and scroll bars
// (test_hooks.h): they feed the layer's own input path, so that the program sees the messages
// that a person's keys and clicks make.
#include <QAction>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/test_hooks/test_seams.h"

namespace platform_test {
namespace {

using platform::Window;

// The character a key gives on a plain keyboard.
std::string TextOfKey(UINT vk, bool shift, bool control) {
  if (control) return {};
  if (vk >= 'A' && vk <= 'Z') return std::string(1, char(shift ? vk : vk - 'A' + 'a'));
  if (vk >= '0' && vk <= '9' && !shift) return std::string(1, char(vk));
  switch (vk) {
    case VK_SPACE: return " ";
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return "\x1b";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    default: return {};
  }
}

// The key that types a character, or 0 for a character without a key of its own.
UINT VirtualKeyOfChar(char ch) {
  if (ch >= 'a' && ch <= 'z') return UINT(ch - 'a' + 'A');
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return UINT(ch);
  if (ch == ' ') return VK_SPACE;
  return 0;
}

Window* KeyTarget(HWND hwnd) { return platform::FromHandle(hwnd ? hwnd : platform::FocusWindow()); }

// The stand-in for the program loop's accelerator translation (UseAccelerators), until a reset.
std::unique_ptr<platform::ScopedMessageFilter>& Accelerators() {
  static std::unique_ptr<platform::ScopedMessageFilter> filter;
  static const bool forgotten = [] {
    platform::AddResetHook([] { filter.reset(); });
    return true;
  }();
  (void)forgotten;
  return filter;
}

}  // namespace

// --- Input ------------------------------------------------------------------------------------

void PressKey(HWND hwnd, UINT virtualKey, bool shift, bool control, bool alt) {
  Window* target = KeyTarget(hwnd);
  if (!target) return;
  platform::QueueKeyPress(target, virtualKey, TextOfKey(virtualKey, shift, control), shift, control,
                          alt, false);
  platform::QueueKeyRelease(target, virtualKey);
  ProcessPending();
}

void UseAccelerators(HWND window, HACCEL table) {
  Accelerators().reset();
  if (table == nullptr) return;
  Accelerators() = std::make_unique<platform::ScopedMessageFilter>(
      [window, table](MSG& msg) { return TranslateAccelerator(window, table, &msg) != 0; });
}

void TypeChar(HWND hwnd, char ch) {
  Window* target = KeyTarget(hwnd);
  if (!target) return;
  UINT vk = VirtualKeyOfChar(ch);
  if (vk) {
    platform::QueueKeyPress(target, vk, std::string(1, ch), ch >= 'A' && ch <= 'Z', false, false,
                            false);
  } else {
    platform::QueueCharacter(target, char32_t(static_cast<unsigned char>(ch)));
  }
  ProcessPending();
}

void Click(HWND topLevel, int x, int y, int button) {
  Window* top = platform::FromHandle(topLevel);
  if (!top) return;
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  static constexpr WPARAM kKeys[] = {platform::MOUSE_LEFT, platform::MOUSE_RIGHT,
                                     platform::MOUSE_MIDDLE};
  int b = std::clamp(button, 0, 2);
  POINT screen{x, y};
  ClientToScreen(topLevel, &screen);
  platform::QueueMouseButton(top, screen, kDown[b], kKeys[b]);
  platform::QueueMouseButton(top, screen, kUp[b], 0);
  ProcessPending();
}

// --- Menus ------------------------------------------------------------------------------------

bool ChooseMenuItem(HWND hwnd, UINT id) {
  QAction* action = platform::MenuItemAction(hwnd, id);
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

// --- Scroll bars ------------------------------------------------------------------------------

void UseScrollBar(HWND hwnd, int which, UINT code, int position) {
  QScrollBar* widget = platform::ShownScrollBar(hwnd, which);
  if (widget == nullptr) return;
  switch (code) {
    case SB_LINEUP: widget->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: widget->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: widget->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: widget->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_TOP: widget->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SB_BOTTOM: widget->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      widget->setSliderDown(true);
      widget->setSliderPosition(position);
      if (code == SB_THUMBPOSITION) widget->setSliderDown(false);
      break;
    default: return;
  }
  // The position of the bar as the program keeps it (the bar itself does not move).
  if (code != SB_THUMBTRACK)
    platform::PostScroll(hwnd, which, SB_ENDSCROLL, GetScrollPos(hwnd, which));
}

}  // namespace platform_test
