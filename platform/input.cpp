// SPDX-License-Identifier: GPL-3.0-or-later
// Input: Qt key and mouse events become key and button messages in the layer's queue, for the
// window with the focus or the window under the mouse; TranslateMessage makes the characters;
// the test hooks feed the same path.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "platform/host_widgets.h"
#include "platform/internal.h"

namespace platform {
namespace {

// The text of recent key presses, for TranslateMessage. The slot of a key's record travels in
// the scan-code byte (bits 16 to 23) of its lParam, which the program does not read.
struct KeyText {
  UINT virtualKey = 0;
  std::string text;
};

// An arrow key held while the layer makes the key repeat itself: the window its press went to,
// the modifiers it was pressed with, and when its next repeat falls due.
struct HeldKey {
  Window* target = nullptr;
  UINT virtualKey = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
  Clock::time_point due;
};

struct InputState {
  std::array<KeyText, 256> keys;
  std::size_t nextKey = 0;
  std::optional<HeldKey> held;
};

// The key repeat of SetHeldKeyRepeat, in milliseconds; 0 and 0: the desktop's auto-repeat. It
// outlives the tests' resets, as a setting of the program does.
struct KeyRepeat {
  int delay = 0;
  int interval = 0;
  bool Own() const { return delay > 0 || interval > 0; }
};
KeyRepeat keyRepeat;

// Delay and interval where the settings leave one to the desktop: the usual delay, and the
// interval of the desktop's repeat rate.
constexpr int kUsualRepeatDelay = 500;

std::chrono::milliseconds RepeatDelay() {
  return std::chrono::milliseconds(keyRepeat.delay > 0 ? keyRepeat.delay : kUsualRepeatDelay);
}

std::chrono::milliseconds RepeatInterval() {
  if (keyRepeat.interval > 0) return std::chrono::milliseconds(keyRepeat.interval);
  const int perSecond = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  return std::chrono::milliseconds(1000 / std::max(1, perSecond));
}

// The keys that the layer's own repeat applies to (SetRepeatedKeys); like the repeat itself a
// setting of the program, which outlives the tests' resets.
std::vector<UINT> repeatedKeys = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};

bool IsRepeatedKey(UINT vk) {
  return std::find(repeatedKeys.begin(), repeatedKeys.end(), vk) != repeatedKeys.end();
}

InputState& Input() {
  static InputState state;
  return state;
}

// Qt keys and the virtual keys they become; letters and digits have the same numbers in both.
struct KeyMapping {
  int qtKey;
  UINT virtualKey;
};
constexpr KeyMapping kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
};

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> result;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 1;
    char32_t cp = length == 1 ? c : char32_t(c & (0xFF >> (length + 1)));
    for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
      cp = (cp << 6) | char32_t(static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
    result.push_back(cp);
    i += std::size_t(length);
  }
  return result;
}

Window* KeyTarget(Window* receiver) {
  Window* focus = FromHandle(FocusWindow());
  if (focus && !focus->hosted && TopLevelOf(focus) == TopLevelOf(receiver)) return focus;
  return receiver;
}

MSG Message(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = w;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = Now();
  return msg;
}

bool Contains(Window* w, POINT screen) {
  RECT r;
  GetWindowRect(w, &r);
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

// The topmost visible, enabled window of the layer under a screen point, within `w`.
Window* Deepest(Window* w, POINT screen) {
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Window* child = *it;
    if (child->visible && child->enabled && !child->hosted && Contains(child, screen))
      return Deepest(child, screen);
  }
  return w;
}

UINT ButtonMessage(Qt::MouseButton button, bool down) {
  switch (button) {
    case Qt::LeftButton: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
  }
}

WPARAM MouseKeys(const QMouseEvent* e) {
  WPARAM keys = 0;
  if (e->buttons() & Qt::LeftButton) keys |= MOUSE_LEFT;
  if (e->buttons() & Qt::RightButton) keys |= MOUSE_RIGHT;
  if (e->buttons() & Qt::MiddleButton) keys |= MOUSE_MIDDLE;
  if (e->modifiers() & Qt::ShiftModifier) keys |= MOUSE_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) keys |= MOUSE_CONTROL;
  return keys;
}

bool TranslateKey(Window* w, QKeyEvent* e, bool down) {
  UINT vk = VirtualKeyOf(e->key());
  std::string text = e->text().toStdString();
  if (vk == 0 && text.empty()) return false;
  Window* target = KeyTarget(w);
  if (!target->enabled) return true;
  bool shift = e->modifiers() & Qt::ShiftModifier;
  bool control = e->modifiers() & Qt::ControlModifier;
  bool alt = e->modifiers() & Qt::AltModifier;
  InputState& s = Input();
  if (keyRepeat.Own() && IsRepeatedKey(vk) && e->isAutoRepeat())
    return true;  // the layer repeats it
  if (down && !e->isAutoRepeat()) {
    // As on a keyboard, a new key stops the repeat of the one held before.
    s.held.reset();
    if (keyRepeat.Own() && IsRepeatedKey(vk)) {
      s.held = HeldKey{target, vk, shift, control, alt, ClockNow() + RepeatDelay()};
    }
  } else if (!down && s.held && s.held->virtualKey == vk) {
    s.held.reset();
  }
  if (down) {
    if (vk) {
      QueueKeyPress(target, vk, text, shift, control, alt, e->isAutoRepeat());
    } else {
      for (char32_t cp : CodePoints(text)) QueueCharacter(target, cp);
    }
  } else if (vk && !e->isAutoRepeat()) {
    QueueKeyRelease(target, vk);
  }
  return true;
}

bool TranslateMouse(Window* w, QWidget* receiver, QMouseEvent* e, bool down) {
  UINT message = ButtonMessage(e->button(), down);
  if (!message) return false;
  Window* top = TopLevelOf(w);
  QPoint inTop = receiver->mapTo(receiver->window(), e->position().toPoint());
  POINT screen{top->rect.left + inTop.x(), top->rect.top + inTop.y()};
  QueueMouseButton(top, screen, message, MouseKeys(e));
  return true;
}

}  // namespace

UINT VirtualKeyOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return UINT(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + UINT(qtKey - Qt::Key_F1);
  for (const KeyMapping& k : kKeys) {
    if (k.qtKey == qtKey) return k.virtualKey;
  }
  return 0;
}

void QueueKeyPress(Window* target, UINT virtualKey, const std::string& text, bool shift,
                   bool control, bool alt, bool autoRepeat) {
  InputState& s = Input();
  std::size_t slot = s.nextKey;
  s.nextKey = (s.nextKey + 1) % s.keys.size();
  s.keys[slot] = KeyText{virtualKey, text};
  LPARAM lParam = 1 | LPARAM(slot << 16);
  if (shift) lParam |= KEY_SHIFT_BIT;
  if (control) lParam |= KEY_CONTROL_BIT;
  if (alt) lParam |= KEY_ALT_BIT;
  if (autoRepeat) lParam |= KEY_REPEAT_BIT;
  UINT message = alt && !control ? WM_SYSKEYDOWN : WM_KEYDOWN;
  Enqueue(Message(target, message, virtualKey, lParam));
}

void QueueMouseButton(Window* topLevel, POINT screen, UINT message, WPARAM keys) {
  LPARAM where = MAKELPARAM(WORD(screen.x), WORD(screen.y));
  for (Window* w = Deepest(topLevel, screen); w; w = w->parent) {
    LRESULT hit = SendMessage(w, WM_NCHITTEST, 0, where);
    if (!FromHandle(w)) return;
    if (hit == HTTRANSPARENT) continue;
    if (hit == HTCLIENT) {
      POINT p = screen;
      ScreenToClient(w, &p);
      Enqueue(Message(w, message, keys, MAKELPARAM(WORD(p.x), WORD(p.y))));
    }
    return;
  }
}

void QueueKeyRelease(Window* target, UINT virtualKey) {
  Enqueue(Message(target, WM_KEYUP, virtualKey, 1 | KEY_REPEAT_BIT | (LPARAM(1) << 31)));
}

void QueueCharacter(Window* target, char32_t character) {
  Enqueue(Message(target, WM_CHAR, WPARAM(character), 1));
}

bool TranslateQtInput(Window* w, QWidget* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: return TranslateKey(w, static_cast<QKeyEvent*>(event), true);
    case QEvent::KeyRelease: return TranslateKey(w, static_cast<QKeyEvent*>(event), false);
    // No class asks for double clicks: the second click of one is another button press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return TranslateMouse(w, receiver, static_cast<QMouseEvent*>(event), true);
    case QEvent::MouseButtonRelease:
      return TranslateMouse(w, receiver, static_cast<QMouseEvent*>(event), false);
    case QEvent::MouseMove: RestoreClassCursor(); return false;
    // A key released while another window had the focus sends its release there: the repeat
    // ends when the focus leaves.
    case QEvent::FocusOut: Input().held.reset(); return false;
    default: return false;
  }
}

void ResetInput() {
  Input() = InputState{};
  RestoreClassCursor();
}

void QueueDueKeyRepeats(Clock::time_point limit) {
  std::optional<HeldKey>& held = Input().held;
  if (!held || held->due > limit) return;
  Window* target = FromHandle(held->target);
  if (!target || !target->enabled) {
    held.reset();
    return;
  }
  QueueKeyPress(target, held->virtualKey, {}, held->shift, held->control, held->alt, true);
  // One repeat at a time: a loop that fell behind gets the next one an interval later, not a
  // burst of the ones it missed.
  held->due += RepeatInterval();
  if (held->due <= limit) held->due = limit + RepeatInterval();
}

std::optional<Clock::time_point> NextKeyRepeat() {
  const std::optional<HeldKey>& held = Input().held;
  return held ? std::optional(held->due) : std::nullopt;
}

}  // namespace platform

using namespace platform;

void SetRepeatedKeys(const std::vector<UINT>& keys) {
  repeatedKeys = keys;
  Input().held.reset();
}

void SetHeldKeyRepeat(int delayMilliseconds, int intervalMilliseconds) {
  keyRepeat = KeyRepeat{std::max(0, delayMilliseconds), std::max(0, intervalMilliseconds)};
  if (!keyRepeat.Own()) Input().held.reset();
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  KeyText& key = Input().keys[std::size_t((msg->lParam >> 16) & 0xFF)];
  if (key.virtualKey != msg->wParam || key.text.empty()) return FALSE;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  std::vector<char32_t> chars = CodePoints(key.text);
  key = KeyText{};
  // The characters come next, before any other input that waits.
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    EnqueueFront(Message(msg->hwnd, charMessage, WPARAM(*it), msg->lParam));
  }
  return TRUE;
}
