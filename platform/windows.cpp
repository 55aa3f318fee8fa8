// SPDX-License-Identifier: GPL-3.0-or-later
// Window classes and windows: registration, creation and destruction, geometry, window words,
// texts, enabling and focus, and the default handling of messages.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/desktop.h"
#include "platform/host_widgets.h"
#include "platform/internal.h"

namespace platform {
namespace {

// Size of the caption bar and the border that the layer draws for child windows, and the
// scroll-bar and frame sizes reported to the program.
constexpr int kCaptionHeight = 20;
// It also sets where the caption of a child starts: the topmost row of the window belongs to the
// border.
constexpr int kBorder = 1;
constexpr int kScrollBarSize = 16;
constexpr int kMenuHeight = 20;
constexpr int kFrame = 4;

// Hit-test answers of the non-client parts.
constexpr LRESULT kHitNowhere = 0;
constexpr LRESULT kHitCaption = 2;
constexpr LRESULT kHitBorder = 18;

// Owner of the classes and windows. `live` and `retired` hold the windows, while `order`, `focus`,
// `dying` and the children lists are plain pointers that must be cleared when a window goes.
// Unlink does this for `order`, `focus` and the parent's list, and DestroyWindow clears `dying`.
struct WindowStore {
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::unordered_map<const Window*, std::unique_ptr<Window>> live;
  std::vector<Window*> order;  // live windows in creation order
  // Destroyed windows stay allocated while one of their procedures still runs, so that a stale
  // handle never meets a new window at the same address during that time.
  std::vector<std::unique_ptr<Window>> retired;
  // Procedure calls can nest, so this is a count and not a flag. CallProcedure erases the entry
  // when it reaches zero, so that being in the map means being busy.
  std::unordered_map<const Window*, int> busy;  // procedure calls running per window
  std::vector<const Window*> dying;  // DestroyWindow runs for them: a second call does nothing
  Window* focus = nullptr;
  int cascade = 0;  // default positions of top-level windows step down and right
};

WindowStore& Store() {
  static WindowStore store;
  return store;
}

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set. A plain test for
// non-zero would give a caption to a window that has just a border.
bool HasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }
bool HasBorder(const Window& w) {
  return (w.style & WS_BORDER) != 0 || (w.style & WS_DLGFRAME) != 0;
}

// Screen position of a window's client origin, from the layer's own geometry, so that it is
// right before any widget is shown and without a display.
POINT ScreenClientOrigin(const Window& w) {
  // The rectangle of a child is relative to the client origin of its parent, so the origins add up
  // along the parent chain. With a top-level window at (100, 50) and a menu bar 20 high, its
  // client origin is (100, 70). A captioned child at (10, 10) has its own origin at (1, 21), which
  // gives (111, 101) on the screen.
  POINT origin = ClientOrigin(w);
  POINT p{w.rect.left + origin.x, w.rect.top + origin.y};
  if (w.parent) {
    POINT parentOrigin = ScreenClientOrigin(*w.parent);
    p.x += parentOrigin.x;
    p.y += parentOrigin.y;
  }
  return p;
}

// A top-level window without a size of its own takes three quarters of the work area; without
// a place, it steps down and right from the work area's corner and lies wholly on the work
// area. A place and size that the program gives are kept as given.
RECT DefaultTopLevelRect(const CREATESTRUCT& cs) {
  const RECT area = WorkArea();
  int width = cs.cx, height = cs.cy;
  // The width alone decides: when it is CW_USEDEFAULT, the height given is ignored. A work area of
  // 1920 by 1040 gives 1440 by 780.
  if (width == CW_USEDEFAULT) {
    width = (area.right - area.left) * 3 / 4;
    height = (area.bottom - area.top) * 3 / 4;
  }
  int x = cs.x, y = cs.y;
  if (x == CW_USEDEFAULT) {
    // The step runs from 0 to 168 and starts again with the ninth window. On a work area that
    // begins at (0, 0), the third such window has step 48 and is placed at (64, 64) before it is
    // fitted. The y given is ignored here, and windows with a given x do not advance the counter.
    int step = 24 * (Store().cascade++ % 8);
    x = area.left + 16 + step;
    y = area.top + 16 + step;
    return KeepRectOnWorkArea(RECT{x, y, x + width, y + height});
  }
  return RECT{x, y, x + width, y + height};
}

// Takes the window out of the lists but does not free it: ownership moves from `live` to
// `retired`, so the pointer stays good for procedures further up the call stack until FreeRetired
// runs.
void Unlink(Window* w) {
  WindowStore& s = Store();
  if (w->parent) std::erase(w->parent->children, w);
  std::erase(s.order, w);
  if (s.focus == w) s.focus = nullptr;
  auto it = s.live.find(w);
  if (it != s.live.end()) {
    s.retired.push_back(std::move(it->second));
    s.live.erase(it);
  }
}

void FreeRetired() {
  WindowStore& s = Store();
  std::erase_if(s.retired,
                [&](const std::unique_ptr<Window>& w) { return !s.busy.contains(w.get()); });
}

// Sends WM_DESTROY to the window and then to its children, parent first, as the program
// expects: a window's WM_DESTROY may still talk to its children.
void SendDestroy(Window* w) {
  // The window is still live here, so its procedure can use its handle, texts and children as
  // before.
  CallProcedure(w, WM_DESTROY, 0, 0);
  // A copy, because the procedures called below may create or destroy children and so change the
  // list.
  std::vector<Window*> children = w->children;
  for (Window* child : children) {
    // A child that the parent's WM_DESTROY destroyed itself is gone already.
    if (FromHandle(child) && child->parent == w) SendDestroy(child);
  }
}

// Forgets the window and its children after their WM_DESTROY.
void Dismantle(Window* w) {
  // A copy again, because Unlink removes each child from `w->children` during the loop. Children
  // go first, so that the parent is still there when they are taken off its list.
  std::vector<Window*> children = w->children;
  for (Window* child : children) Dismantle(child);
  // From here on FromHandle answers null for the window, even though it is still in `live` until
  // Unlink.
  w->destroyed = true;
  ForgetQueuedFor(w);
  RetireWidgets(w);
  Unlink(w);
}

void StoreText(Window* w, const char* text) {
  w->text = text ? text : "";
  RefreshNonClient(w);
}

LRESULT DefaultHitTest(Window* w, LPARAM lParam) {
  // The halves are signed: a point left of or above the screen origin is negative. 0xFFF6 must be
  // read as -10, not as 65526.
  POINT p{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
  RECT window;
  GetWindowRect(w, &window);
  // The right and bottom edges are exclusive, as in the rectangles everywhere else here.
  if (p.x < window.left || p.x >= window.right || p.y < window.top || p.y >= window.bottom)
    return kHitNowhere;
  POINT client = p;
  ScreenToClient(w, &client);
  POINT size = ClientSize(*w);
  if (client.x >= 0 && client.y >= 0 && client.x < size.x && client.y < size.y) return HTCLIENT;
  // For a captioned child whose top is at screen row 100, row 100 is border, rows 101 to 120 are
  // caption and the client area starts at 121. Whatever is left over, such as the room of the
  // scroll bars, is answered as border.
  if (!IsTopLevel(*w) && HasCaption(*w) && client.y < 0 && p.y >= window.top + kBorder)
    return kHitCaption;
  return kHitBorder;
}

LRESULT DefaultSysCommand(Window* w, WPARAM wParam) {
  // The low four bits of a system command are reserved for the system, so they are masked off
  // before comparing: 0xF063 still counts as SC_CLOSE, 0xF060. Other commands are ignored.
  if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(w, WM_CLOSE, 0, 0);
  return 0;
}

LRESULT DefaultSysKey(Window* w, WPARAM key, LPARAM lParam) {
  // Alt+F4 closes the top-level window, also where no window manager does it.
  if (key == VK_F4 && (lParam & KEY_ALT_BIT)) {
    // Posted and not sent, so the window is closed from the message queue and not in the middle of
    // this key's handling. By default the command then becomes WM_CLOSE, and that becomes
    // DestroyWindow.
    PostMessage(TopLevelOf(w), WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Internal services
// ---------------------------------------------------------------------------------------------

Window* FromHandle(HWND hwnd) {
  // The handle is the address of the window, but it is only looked up and not dereferenced, so a
  // stale handle gives null. Code that has called a procedure must ask again here before it goes
  // on with a window, as the procedure may have destroyed it.
  if (!hwnd) return nullptr;
  auto& live = Store().live;
  auto it = live.find(hwnd);
  if (it == live.end() || it->second->destroyed) return nullptr;
  return it->second.get();
}

// The result points to an object held by its own unique_ptr, so it stays valid when the list of
// classes grows. Windows keep this pointer for as long as they exist.
const WindowClass* FindClass(const char* name) {
  if (!name) return nullptr;
  auto& classes = Store().classes;
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
    if (SameName((*it)->name.c_str(), name)) return it->get();
  }
  return nullptr;
}

bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }

// Follows parents and not owners, so an owned window is its own top-level window.
Window* TopLevelOf(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

// This is the list itself and not a copy. Creating or destroying a window changes it, so a loop
// that does either must first collect what it needs.
const std::vector<Window*>& AllWindows() { return Store().order; }

// Offset of the client area from the corner of `rect`. A child with border and caption has (1,
// 21), one with just a border (1, 1). For a top-level window only the menu bar counts, and a
// hosted control uses its whole rectangle.
POINT ClientOrigin(const Window& w) {
  if (w.hosted) return POINT{0, 0};
  if (IsTopLevel(w)) return POINT{0, MenuBarHeight(w)};
  int border = HasBorder(w) ? kBorder : 0;
  return POINT{border, border + (HasCaption(w) ? kCaptionHeight : 0)};
}

// The origin already takes off the left and top edges, so the border is subtracted once more for
// the right and bottom. A captioned child of 200 by 100 without scroll bars has 198 by 78 left. A
// window too small for its parts gets 0, not a negative size.
POINT ClientSize(const Window& w) {
  POINT origin = ClientOrigin(w);
  int border = (!w.hosted && !IsTopLevel(w) && HasBorder(w)) ? kBorder : 0;
  POINT scrollBars = ScrollBarRoom(w);  // shown scroll bars stand inside the border
  return POINT{std::max(0, w.rect.right - w.rect.left - origin.x - border - scrollBars.x),
               std::max(0, w.rect.bottom - w.rect.top - origin.y - border - scrollBars.y)};
}

// Calls to window procedures go through here because the count keeps the window allocated while
// its procedure runs, even if the procedure destroys it. After the call the pointer serves just as
// a map key.
LRESULT CallProcedure(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!w || !w->proc) return 0;
  WindowStore& s = Store();
  ++s.busy[w];
  LRESULT result = w->proc(w, message, wParam, lParam);
  if (--s.busy[w] == 0) s.busy.erase(w);
  return result;
}

void RetireDestroyedWindows() { FreeRetired(); }

bool ApplyClientSize(Window* w, bool repaint) {
  POINT size = ClientSize(*w);
  POINT old{w->backing.width, w->backing.height};
  // No change means no WM_SIZE and no repaint, so moving a window without resizing it stays cheap.
  if (size.x == old.x && size.y == old.y) return false;
  COLORREF colour = RGB(255, 255, 255);
  BrushColour(w->windowClass->background, &colour);
  if (!w->hosted) w->backing.Resize(size.x, size.y, ToPixel(colour));
  // Pending repaints outside the new client area are dropped.
  w->update = Intersect(w->update, RECT{0, 0, size.x, size.y});
  if (repaint) {
    if (w->windowClass->style & (CS_HREDRAW | CS_VREDRAW)) {
      Invalidate(w, nullptr, true);
    } else {
      // Just the strips gained are repainted. From 100 by 80 to 120 by 90 these are (100, 0, 120,
      // 90) on the right and (0, 80, 120, 90) below. When a dimension shrinks, its strip is empty.
      RECT right{std::min(old.x, size.x), 0, size.x, size.y};
      RECT below{0, std::min(old.y, size.y), size.x, size.y};
      Invalidate(w, &right, true);
      Invalidate(w, &below, true);
    }
  }
  // Comes last, since the procedure may destroy the window: nothing after it touches `w`.
  CallProcedure(w, WM_SIZE, 0, MAKELPARAM(WORD(size.x), WORD(size.y)));
  return true;
}

ATOM RegisterControlClass(const char* name, WNDPROC proc, ControlFactory makeControl) {
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  ATOM atom = RegisterClass(&wc);
  // RegisterClass appends, so after a success the new class is the last one. A class with a
  // factory makes its windows hosted in CreateWindow.
  if (atom) Store().classes.back()->makeControl = std::move(makeControl);
  return atom;
}

void ResetWindows() {
  WindowStore& s = Store();
  // Top-level windows take their children and owned windows with them.
  while (!s.order.empty()) {
    // Starting from a window with neither parent nor owner keeps the order of destruction the same
    // as in normal use. The list is searched afresh each time, because destroying one window can
    // remove several.
    Window* w = s.order.front();
    for (Window* candidate : s.order) {
      if (!candidate->parent && !candidate->owner) {
        w = candidate;
        break;
      }
    }
    // DestroyWindow refuses a window already marked as destroyed. Dismantle then takes it off the
    // list, without which the loop would meet it again.
    if (!DestroyWindow(w)) Dismantle(w);
  }
  s.focus = nullptr;
  s.cascade = 0;
  FreeRetired();
}

HWND FocusWindow() { return Store().focus; }
// Just records the window and sends no messages. SetFocus is the call that tells the windows
// concerned.
void NoteFocus(Window* w) { Store().focus = w; }

}  // namespace platform

using namespace platform;

// ---------------------------------------------------------------------------------------------
// Classes and windows
// ---------------------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
  // The answer is 0 for a missing or empty name and for a name already registered; an existing
  // class is not replaced.
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || FindClass(wc->lpszClassName)) return 0;
  StartFontSetUp();
  auto c = std::make_unique<WindowClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->windowExtra = std::max(0, wc->cbWndExtra);
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName) c->menuName = wc->lpszMenuName;
  auto& classes = Store().classes;
  classes.push_back(std::move(c));
  // The atom is 0xC000 plus the index in the list: the first class gets 0xC000, the third 0xC002.
  // The result is therefore never 0, which stands for failure.
  return ATOM(0xC000 + classes.size() - 1);
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, std::uintptr_t menuOrId, HINSTANCE instance,
                  void* param) {
  const WindowClass* windowClass = FindClass(className);
  if (!windowClass) return nullptr;
  Window* parentWindow = FromHandle(parent);
  // A child needs a live parent. For other windows a missing or stale parent just means that there
  // is no owner.
  if ((style & WS_CHILD) && !parentWindow) return nullptr;
  EnsureApplication();

  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->windowClass = windowClass;
  w->proc = windowClass->proc;
  // WS_VISIBLE is left out until ShowWindow sets it at the end, so WM_CREATE and the first WM_SIZE
  // reach a window that still counts as hidden.
  w->style = style & ~WS_VISIBLE;
  w->text = windowName ? windowName : "";
  w->words.assign(std::size_t(windowClass->windowExtra), 0);
  w->enabled = (style & WS_DISABLED) == 0;
  w->hosted = bool(windowClass->makeControl);

  // Keeps the values as the caller gave them: WM_CREATE sees CW_USEDEFAULT and WS_VISIBLE here,
  // not the rectangle and style worked out below.
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = LONG(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  if (style & WS_CHILD) {
    w->parent = parentWindow;
    // The same argument is the control identifier for a child and the menu handle for a top-level
    // window.
    w->id = int(menuOrId);
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  } else {
    // The owner is always a top-level window: when a child is given as parent, the window that
    // contains it is taken.
    w->owner = parentWindow ? TopLevelOf(parentWindow) : nullptr;
    w->rect = DefaultTopLevelRect(cs);
  }

  WindowStore& s = Store();
  // The window must be registered before its widgets are made and WM_CREATE is sent, because the
  // functions called from there accept a handle only if FromHandle finds it.
  s.live.emplace(w, std::move(owned));
  s.order.push_back(w);
  if (w->parent) w->parent->children.push_back(w);

  CreateWidgets(w);
  ApplyClassIcon(w);
  if (IsTopLevel(*w)) {
    HMENU menu = reinterpret_cast<HMENU>(menuOrId);
    // The menu named by the class is used only when the caller passes none.
    if (!menu && !windowClass->menuName.empty())
      menu = LoadMenu(instance, windowClass->menuName.c_str());
    cs.hMenu = menu;
    if (menu) SetMenu(w, menu);
  }
  // Measured after SetMenu, as a menu bar takes its height from the client area.
  POINT size = ClientSize(*w);
  COLORREF colour = RGB(255, 255, 255);
  BrushColour(windowClass->background, &colour);
  if (!w->hosted) w->backing.Resize(size.x, size.y, ToPixel(colour));
  Invalidate(w, nullptr, true);

  // With -1 the program refuses the window. It is then destroyed in the normal way, so it still
  // receives WM_DESTROY.
  if (CallProcedure(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  // The procedure may have destroyed its own window during WM_CREATE.
  if (!FromHandle(w)) return nullptr;
  // Measured again, because WM_CREATE may have moved the window or changed its menu.
  size = ClientSize(*w);
  CallProcedure(w, WM_SIZE, 0, MAKELPARAM(WORD(size.x), WORD(size.y)));
  if ((style & WS_VISIBLE) && FromHandle(w)) {
    int show = SW_SHOW;
    if (style & WS_MAXIMIZE) show = SW_SHOWMAXIMIZED;
    // Tested last, so minimized wins when both styles are given.
    if (style & WS_MINIMIZE) show = SW_SHOWMINIMIZED;
    ShowWindow(w, show);
  }
  // Null if the window was destroyed during WM_SIZE or while being shown.
  return FromHandle(w);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  // Owned windows go first, wholly, as they cannot outlive their owner.
  std::vector<Window*> owned;
  // Collected first, since destroying windows changes the list that this loop walks.
  for (Window* other : AllWindows()) {
    if (other->owner == w) owned.push_back(other);
  }
  auto& dying = Store().dying;
  // Reached when a procedure calls DestroyWindow again for a window that is on its way out, for
  // example from WM_DESTROY. It reports success and leaves the work to the outer call.
  if (std::find(dying.begin(), dying.end(), w) != dying.end()) return TRUE;
  dying.push_back(w);
  for (Window* o : owned) DestroyWindow(o);
  if (w->visible) ShowWidgets(w, SW_HIDE);
  // WM_DESTROY goes to the whole tree before any part of it is dismantled, so that the handlers
  // still find valid handles.
  SendDestroy(w);
  Dismantle(w);
  // The entry must go, or a later window at the same address would be taken for one that is being
  // destroyed.
  std::erase(dying, w);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FromHandle(hwnd) ? TRUE : FALSE; }

// Returns whether the window was visible before, not whether the call succeeded. The `visible`
// flag and the WS_VISIBLE bit are changed together and must stay in step.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = w->visible ? TRUE : FALSE;
  bool show = cmdShow != SW_HIDE;
  w->visible = show;
  if (show) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
  }
  // A window that becomes visible shows what its backing image holds only once painted.
  if (show && !wasVisible) Invalidate(w, nullptr, true);
  ShowWidgets(w, cmdShow);
  return wasVisible;
}

// A window counts as visible only if all its parents are too. Owners play no part.
BOOL IsWindowVisible(HWND hwnd) {
  for (Window* w = FromHandle(hwnd); w; w = w->parent) {
    if (!w->visible) return FALSE;
  }
  return FromHandle(hwnd) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  // For a child this is in client coordinates of the parent, which is what Invalidate on the
  // parent needs.
  RECT old = w->rect;
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  PlaceWidgets(w);
  // The parent shows its own pixels where the window stood; it repaints them when asked to.
  if (repaint && w->parent) Invalidate(w->parent, &old, true);
  // WM_MOVE carries the corner of the client area, not of the window: a captioned child moved to
  // (10, 10) reports (11, 31).
  if (old.left != x || old.top != y) {
    POINT origin = ClientOrigin(*w);
    CallProcedure(w, WM_MOVE, 0, MAKELPARAM(WORD(x + origin.x), WORD(y + origin.y)));
  }
  // WM_MOVE may have destroyed the window. WM_SIZE follows from here only if the client size
  // differs.
  if (FromHandle(w)) ApplyClientSize(w, repaint != FALSE);
  return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FromHandle(hwnd);
  if (!w || !rect) return;
  // Top-level rectangles are already in screen coordinates; those of children are shifted by the
  // client origin of the parent.
  POINT origin = w->parent ? ScreenClientOrigin(*w->parent) : POINT{0, 0};
  *rect = Offset(w->rect, origin.x, origin.y);
}

void GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FromHandle(hwnd);
  if (!w || !rect) return;
  POINT size = ClientSize(*w);
  *rect = RECT{0, 0, size.x, size.y};
}

void ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FromHandle(hwnd);
  if (!w || !point) return;
  POINT origin = ScreenClientOrigin(*w);
  point->x -= origin.x;
  point->y -= origin.y;
}

void ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FromHandle(hwnd);
  if (!w || !point) return;
  POINT origin = ScreenClientOrigin(*w);
  point->x += origin.x;
  point->y += origin.y;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!FromHandle(hwnd)) return FALSE;
  // Goes through the window procedure, so a control can keep its text in its own way.
  // DefWindowProc stores it in the window.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                      : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
  // Terminated before anything else, so the caller finds an empty string even when the handle is
  // not valid.
  if (buffer && maxCount > 0) buffer[0] = '\0';
  if (!FromHandle(hwnd)) return 0;
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::max(0, maxCount)),
                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!FromHandle(hwnd)) return 0;
  return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  return w->parent ? w->parent : w->owner;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  bool now = enable != FALSE;
  // No change, so no WM_ENABLE and no work on the widgets.
  if (now == w->enabled) return wasDisabled;
  w->enabled = now;
  if (now) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  EnableWidgets(w);
  // A disabled window must not keep the focus. The flag is already cleared here, so a WM_KILLFOCUS
  // handler sees the window as disabled.
  if (!now && FocusWindow() == w) SetFocus(nullptr);
  CallProcedure(w, WM_ENABLE, now ? 1 : 0, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && w->enabled ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
  Window* previous = FromHandle(FocusWindow());
  Window* w = FromHandle(hwnd);
  // A null handle takes the focus away from all windows, but a stale one changes nothing.
  if (hwnd && !w) return previous;
  if (w == previous) return previous;
  // Recorded before the messages, so that GetFocus answers with the new window during
  // WM_KILLFOCUS.
  NoteFocus(w);
  if (previous) CallProcedure(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(w), 0);
  // The WM_KILLFOCUS handler may have destroyed the new window or set the focus elsewhere. In both
  // cases WM_SETFOCUS must not be sent.
  if (w && FromHandle(w) && FocusWindow() == w) {
    FocusWidgets(w);
    CallProcedure(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() { return FromHandle(FocusWindow()); }

WORD GetWindowWord(HWND hwnd, int offset) {
  Window* w = FromHandle(hwnd);
  // Both bytes must lie inside the extra bytes of the window. With 4 of them, offset 2 is the last
  // that works; offset 3 gives 0.
  if (!w || offset < 0 || std::size_t(offset) + 2 > w->words.size()) return 0;
  // The low byte comes first: 0x34 followed by 0x12 reads as 0x1234. SetWindowWord writes in the
  // same order.
  return WORD(w->words[std::size_t(offset)] | (w->words[std::size_t(offset) + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value) {
  Window* w = FromHandle(hwnd);
  if (!w || offset < 0 || std::size_t(offset) + 2 > w->words.size()) return 0;
  WORD previous = GetWindowWord(hwnd, offset);
  w->words[std::size_t(offset)] = BYTE(value & 0xFF);
  w->words[std::size_t(offset) + 1] = BYTE(value >> 8);
  return previous;
}

LONG GetWindowLong(HWND hwnd, int offset) {
  // The low word comes first: 0x5678 at the offset and 0x1234 two bytes on give 0x12345678.
  return LONG(DWORD(GetWindowWord(hwnd, offset)) | (DWORD(GetWindowWord(hwnd, offset + 2)) << 16));
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value) {
  Window* w = FromHandle(hwnd);
  // All four bytes are checked before writing, so a value is never stored by half.
  if (!w || offset < 0 || std::size_t(offset) + 4 > w->words.size()) return 0;
  LONG previous = GetWindowLong(hwnd, offset);
  SetWindowWord(hwnd, offset, LOWORD(DWORD(value)));
  SetWindowWord(hwnd, offset + 2, HIWORD(DWORD(value)));
  return previous;
}

std::uintptr_t GetClassWord(HWND hwnd, int offset) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  switch (offset) {
    case GCW_HBRBACKGROUND: return reinterpret_cast<std::uintptr_t>(w->windowClass->background);
    case GCW_HCURSOR: return reinterpret_cast<std::uintptr_t>(w->windowClass->cursor);
    default: return 0;
  }
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w ? w->id : 0;
}

void GetWorkArea(RECT* rect) {
  if (rect) *rect = WorkArea();
}

void KeepOnWorkArea(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  // The rectangle of a child is relative to its parent and cannot be compared with the work area.
  if (!w || !IsTopLevel(*w)) return;
  const RECT kept = KeepRectOnWorkArea(w->rect);
  const RECT& r = w->rect;
  // A window that already fits is left alone, which spares it the repaint and the messages of a
  // move.
  if (kept.left == r.left && kept.top == r.top && kept.right == r.right && kept.bottom == r.bottom)
    return;
  MoveWindow(hwnd, kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top, TRUE);
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: {
      RECT r = ScreenArea();
      return r.right - r.left;
    }
    case SM_CYSCREEN: {
      RECT r = ScreenArea();
      return r.bottom - r.top;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBarSize;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CYMENU: return kMenuHeight;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Default handling of messages
// ---------------------------------------------------------------------------------------------

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCHITTEST: return DefaultHitTest(w, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->windowClass->background;
      // With 0 the caller learns that nothing was erased; 1 below says that the background is
      // filled.
      if (!brush) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    // A program that wants to ask before closing handles WM_CLOSE itself and does not pass it on
    // to here.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return DefaultSysCommand(w, wParam);
    case WM_SYSKEYDOWN: return DefaultSysKey(w, wParam, lParam);
    case WM_SETTEXT: StoreText(w, reinterpret_cast<const char*>(lParam)); return TRUE;
    // `wParam` carries the size of the buffer and `lParam` its address, as GetWindowText packs
    // them.
    case WM_GETTEXT: return CopyToBuffer(w->text, reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    default: return 0;
  }
}
