// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tests/core_fixture.h"

namespace core_test {
namespace {

// Tests compare whole message lists with what Messages gives, so the messages named here can come
// at any moment without upsetting them.
bool Unrecorded(UINT message) {
  return message == WM_NCHITTEST || message == WM_ERASEBKGND || message == WM_GETTEXT ||
         message == WM_GETTEXTLENGTH;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Seen seen{hwnd, message, wParam, lParam, RECT{}};
  switch (message) {
    case WM_NCHITTEST:
      if (GetWindowWord(hwnd, 0) == kTransparent) return HTTRANSPARENT;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      // The rectangle is known only once BeginPaint has filled ps, so a paint is logged from here
      // on and not before the switch.
      seen.paint = ps.rcPaint;
      EndPaint(hwnd, &ps);
      Log().push_back(seen);
      return 0;
    }
    default:
      // Logged before DefWindowProc runs, so messages that it sends to the window in turn stand
      // after the one that caused them.
      if (!Unrecorded(message)) Log().push_back(seen);
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void RegisterOnce(const char* name, int brush) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = RecordingProc;
  // Word 0 of these bytes holds the kTransparent mark that the WM_NCHITTEST case reads.
  wc.cbWndExtra = 4;
  wc.hInstance = ProgramInstance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetStockObject(brush);
  wc.lpszClassName = name;
  RegisterClass(&wc);  // classes outlive Reset: a second registration fails harmlessly
}

}  // namespace

std::vector<Seen>& Log() {
  // One log serves every recording window. A later push_back may move its entries, so keep no
  // reference to an entry across a dispatch.
  static std::vector<Seen> log;
  return log;
}

std::vector<UINT> Messages(HWND hwnd) {
  std::vector<UINT> messages;
  for (const Seen& s : Log()) {
    if (s.hwnd == hwnd) messages.push_back(s.message);
  }
  return messages;
}

int CountOf(HWND hwnd, UINT message) {
  int n = 0;
  for (const Seen& s : Log()) n += s.hwnd == hwnd && s.message == message;
  return n;
}

ATOM RegisterProcedure(const char* className, WNDPROC proc) {
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  return RegisterClass(&wc);
}

HWND TopLevel(int width, int height) {
  return CreateWindow(kClass, "Core", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, width,
                      height, nullptr, 0, ProgramInstance(), nullptr);
}

// A style given by the caller replaces the default WS_BORDER and is not added to it.
HWND Child(HWND parent, int x, int y, int width, int height, DWORD style, const char* className) {
  return CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, 0,
                      ProgramInstance(), nullptr);
}

void CoreTest::SetUp() {
  RegisterOnce(kClass, WHITE_BRUSH);
  RegisterOnce(kGreyClass, LTGRAY_BRUSH);
  platform_test::Reset();
  // Cleared after Reset, as windows that go during it may still log messages.
  Log().clear();
}

void CoreTest::TearDown() {
  platform_test::Reset();
  Log().clear();
}

}  // namespace core_test
