// SPDX-License-Identifier: GPL-3.0-or-later
// Folder platform/, floor 1: the windowing layer over Qt. It stands on os/ (files, settings
// files, text helpers: included below, so that the program sees them here too) and includes
// nothing of the program; only its own sources include Qt.
//
// The windowing services the game, its views, dialogs and editor are written against.
//
// The program talks to its windows through numbered messages and window procedures, paints
// through device contexts, reads resources by name and opens files through open-file records.
// This header declares those services; each section names the files of platform/ that
// implement it over Qt. Nothing outside platform/ includes Qt: everything else sees the
// handles, messages and plain structs below.
//
// One thread: the program runs on the thread that made the layer's Qt application, and every
// call of this header comes from it. Nothing is locked; timers, input and posted messages all
// arrive through the one queue that GetMessage and every modal loop drain.
//
// The layer's public headers, the only ones included from above it:
//   platform/platform.h                this one: windows, messages, painting, dialogs, menus,
//                                      boxes, help, start-up (and os/os.h)
//   platform/desktop.h                 what the desktop around the program offers
//   platform/test_hooks/test_hooks.h   for tests only: driving boxes, dialogs, clock and input
// The help file's reader, os/help_file.h, belongs to the floor below.
//
// Handles are opaque pointers owned by the layer. A handle of 0 (nullptr) means "none"; every
// call that receives a handle which is 0 or no longer valid does nothing and gives 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "os/os.h"

// ---------------------------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------------------------

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;  // 0x00BBGGRR
using ATOM = WORD;

struct Window;
struct DeviceContext;
struct GdiObject;
struct MenuObject;
struct CursorObject;
struct AcceleratorTable;

using HWND = Window*;
using HDC = DeviceContext*;
using HGDIOBJ = GdiObject*;  // bitmaps, brushes, fonts and pens share one handle type
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HPEN = HGDIOBJ;
using HMENU = MenuObject*;
using HICON = CursorObject*;
using HCURSOR = CursorObject*;
using HACCEL = AcceleratorTable*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(MAKELONG(low, high)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

struct POINT {
  int x = 0;
  int y = 0;
};

// Right and bottom are exclusive.
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;  // the update rectangle, in client coordinates
};

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
};

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;  // bytes of window words, read with GetWindowWord at even offsets
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// What WM_CREATE's lParam points to: the arguments of CreateWindow.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Messages (the numbers; message_queue.cpp sends and posts them)
// ---------------------------------------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;  // lParam: client width (low word), height (high word)
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_WININICHANGE = 0x001A;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NCHITTEST = 0x0084;
// Asked of a dialog's control that has the focus before the dialog acts on a key of its own (Tab,
// Enter, Escape): a control that answers DLGC_WANTALLKEYS gets the key itself.
inline constexpr UINT WM_GETDLGCODE = 0x0087;  // wParam: the virtual key
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;  // wParam: id; lParam: id (low word), code (high word)
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;    // wParam: timer id
inline constexpr UINT WM_HSCROLL = 0x0114;  // wParam: SB_ code; lParam: thumb position (low word)
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN =
    0x0201;  // lParam: x (low word), y (high word), client coords
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_USER = 0x0400;

// Hit-test answer that lets a click fall through to the window beneath.
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTCLIENT = 1;

// System commands (WM_SYSCOMMAND wParam, low four bits ignored).
inline constexpr UINT SC_CLOSE = 0xF060;

// Control notifications (high word of WM_COMMAND's lParam).
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_EDITCHANGE = 5;

// Control messages.
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_DIR = WM_USER + 14;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr UINT CB_LIMITTEXT = WM_USER + 1;
inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
inline constexpr LRESULT CB_ERR = -1;

// Scroll bars and scroll codes.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// Virtual keys.
inline constexpr UINT VK_BACK = 8;
inline constexpr UINT VK_TAB = 9;
inline constexpr UINT VK_RETURN = 13;
inline constexpr UINT VK_SHIFT = 16;
inline constexpr UINT VK_CONTROL = 17;
inline constexpr UINT VK_MENU = 18;  // Alt
inline constexpr UINT VK_PAUSE = 19;
inline constexpr UINT VK_ESCAPE = 27;
inline constexpr UINT VK_SPACE = 32;
inline constexpr UINT VK_PRIOR = 33;
inline constexpr UINT VK_NEXT = 34;
inline constexpr UINT VK_END = 35;
inline constexpr UINT VK_HOME = 36;
inline constexpr UINT VK_LEFT = 37;
inline constexpr UINT VK_UP = 38;
inline constexpr UINT VK_RIGHT = 39;
inline constexpr UINT VK_DOWN = 40;
inline constexpr UINT VK_INSERT = 45;
inline constexpr UINT VK_DELETE = 46;
inline constexpr UINT VK_F1 = 112;  // F2 to F12 follow: VK_F1 + n - 1
inline constexpr UINT VK_F2 = 113;
inline constexpr UINT VK_F3 = 114;
inline constexpr UINT VK_F4 = 115;
inline constexpr UINT VK_F5 = 116;
inline constexpr UINT VK_F6 = 117;
inline constexpr UINT VK_F7 = 118;
inline constexpr UINT VK_F8 = 119;
inline constexpr UINT VK_F9 = 120;
inline constexpr UINT VK_F10 = 121;
inline constexpr UINT VK_F11 = 122;
inline constexpr UINT VK_F12 = 123;

// ---------------------------------------------------------------------------------------------
// Window classes and windows (windows.cpp; the controls' classes in controls.cpp)
// ---------------------------------------------------------------------------------------------

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // border and title bar
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Dialog styles.
inline constexpr DWORD DS_MODALFRAME = 0x0080;

// Static control styles.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
// Edit control styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
// List box styles.
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
// An entry's text after its last tab stands right-aligned at the entry's right end, the text
// before it at its left: a column of numbers lines up whatever their digits and the font. A
// screen reader reads the tab as a space.
inline constexpr DWORD LBS_RIGHTTAB = 0x0080;
// Combo box styles: an edit line with a list that drops below it.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;

// GetClassWord offsets.
inline constexpr int GCW_HBRBACKGROUND = -10;
inline constexpr int GCW_HCURSOR = -12;

ATOM RegisterClass(const WNDCLASS* wc);
// A child window (WS_CHILD) gets `parent` as its parent and `menuOrId` as its control id; a
// top-level window gets `parent` as its owner and `menuOrId` as its menu (0 for the class menu).
// WM_CREATE (lParam: the CREATESTRUCT) is handled before CreateWindow returns, with the client
// area already sized; a procedure that answers it with -1 makes CreateWindow give 0. WM_SIZE
// follows it, then the window is shown when the style has WS_VISIBLE.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, std::uintptr_t menuOrId, HINSTANCE instance,
                  void* param);
// Owned windows are destroyed first; then the window gets WM_DESTROY, then its children get
// theirs (a window's WM_DESTROY can still talk to its children); then all are gone.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
void GetClientRect(HWND hwnd, RECT* rect);  // left and top are 0
void ScreenToClient(HWND hwnd, POINT* point);
void ClientToScreen(HWND hwnd, POINT* point);
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int maxCount);  // copies at most maxCount - 1 chars
int GetWindowTextLength(HWND hwnd);
HWND GetParent(HWND hwnd);                  // parent of a child, owner of a top-level window
BOOL EnableWindow(HWND hwnd, BOOL enable);  // gives whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);  // gives the window that had the focus
HWND GetFocus();
WORD GetWindowWord(HWND hwnd, int offset);
WORD SetWindowWord(HWND hwnd, int offset, WORD value);  // gives the previous value
LONG GetWindowLong(HWND hwnd, int offset);
LONG SetWindowLong(HWND hwnd, int offset, LONG value);
std::uintptr_t GetClassWord(HWND hwnd, int offset);  // GCW_HBRBACKGROUND gives the HBRUSH
int GetDlgCtrlID(HWND hwnd);

// System metrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int index);

// ---------------------------------------------------------------------------------------------
// Messages and the message loop (message_queue.cpp)
// ---------------------------------------------------------------------------------------------

// Runs the receiver's procedure before it returns; a message to handle 0 does nothing.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; handle 0 posts to the thread (GetMessage gives it with hwnd 0).
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Waits for the next message of the layer's queue: posted messages and input in arrival order,
// then WM_PAINT of a window with an update region, then WM_TIMER (one pending tick per timer).
// Gives FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// As GetMessage but never waits: gives FALSE when nothing is queued.
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------
// Timers (message_queue.cpp)
// ---------------------------------------------------------------------------------------------

// Gives the id, or 0 when the layer's limit of timers is reached (or for no window or id 0).
// Setting an id that the window already has restarts it with the new period. The callback is
// never called: the ticks come to the window as WM_TIMER.
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, void* callback);
BOOL KillTimer(HWND hwnd, UINT id);
// The layer's own: holds (TRUE) or releases (FALSE) all timers of the window, those it sets
// while held included. A held timer keeps its period and its rhythm, but the clock brings it
// no ticks and the loop does not wake for it: for a window that would ignore its ticks, so
// that the program sleeps. Released, each timer ticks next when it would have had it ticked
// all along. Gives whether the timers were held.
BOOL HoldTimers(HWND hwnd, BOOL hold);

// ---------------------------------------------------------------------------------------------
// Painting (painting.cpp, drawing.cpp, fine_image.cpp)
// ---------------------------------------------------------------------------------------------

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int SYSTEM_FIXED_FONT = 16;

// Text alignment.
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);  // erases the update region with the class brush
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);  // client area, whole; drawing lands in the window's backing image
int ReleaseDC(HWND hwnd, HDC hdc);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect 0: the whole client area
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);  // paints before it returns, if anything is invalid
// Moves the pixels of `scroll` (0: the whole client area) by dx, dy, clipped to `clip`, and
// invalidates the strip that the move uncovers; a part that waited for its paint moves along.
// Child windows stay where they are.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

HDC CreateCompatibleDC(HDC hdc);  // a memory context; select a bitmap into it to draw from it
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);  // gives the previously selected object of that kind
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);  // stock objects are never deleted
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the bitmap or clip
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
int SetBkMode(HDC hdc, int mode);
UINT SetTextAlign(HDC hdc, UINT align);
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
DWORD GetTextExtent(HDC hdc, const char* text, int count);  // width (low word), height (high word)

// ---------------------------------------------------------------------------------------------
// Resources (resource_tables.cpp)
// ---------------------------------------------------------------------------------------------
//
// The program's resources are tables of data that it hands to the layer once at start-up
// (RegisterResources); the layer looks them up by name (without regard to case) or number.

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_HELP = 0x4000;  // popup placed at the right end of the menu bar

// One entry of a menu: an item with an id, a separator, or a popup with its own entries.
// The text after a tab is shown as the item's key; '&' marks the mnemonic letter.
struct MenuTemplate {
  const char* text = nullptr;
  UINT id = 0;
  UINT flags = 0;
  std::vector<MenuTemplate> items;  // entries of a popup
};

struct MenuResource {
  const char* name;
  std::vector<MenuTemplate> bar;
};

// Accelerator flags.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct AcceleratorEntry {
  BYTE flags;  // FVIRTKEY with any of FSHIFT, FCONTROL, FALT
  WORD key;    // virtual key
  WORD command;
};

struct AcceleratorResource {
  const char* name;
  std::vector<AcceleratorEntry> entries;
};

// Control of a dialog template. Positions and sizes are in dialog units (a quarter of the
// average character width, an eighth of the character height of the dialog's font).
struct DialogItemTemplate {
  const char* className;  // "STATIC", "EDIT", "BUTTON", "LISTBOX", "COMBOBOX" or the program's
  const char* text;
  int id;
  int x, y, cx, cy;
  DWORD style;  // WS_ flags with the control's own style (SS_, ES_, BS_, LBS_, CBS_)
};

// Whether a dialog shows the control's template text in the player's language: a button's, and
// a static label's that the program never addresses (id -1). A field's text is the player's
// own, a static with an id holds a placeholder the program replaces, an icon's names a picture.
bool ShowsTranslatedText(const DialogItemTemplate& item);

struct DialogResource {
  const char* name;
  DWORD style;
  int x, y, cx, cy;
  const char* caption;
  const char* menu;                       // name of a menu resource, or nullptr
  std::vector<DialogItemTemplate> items;  // in tab order
};

struct StringResource {
  UINT id;
  const char* text;
};

// A picture in XPM form: the strings of an XPM image, as `static const char* x[]` holds them.
struct ImageResource {
  const char* name;
  const char* const* xpm;
};

struct ResourceTables {
  std::vector<StringResource> strings;
  std::vector<ImageResource> bitmaps;
  std::vector<ImageResource> icons;
  std::vector<MenuResource> menus;
  std::vector<AcceleratorResource> accelerators;
  std::vector<DialogResource> dialogs;
};

// Adds tables to the layer's resources; a later entry of the same name or number wins.
void RegisterResources(const ResourceTables& tables);

int LoadString(HINSTANCE instance, UINT id, char* buffer,
               int bufferMax);                             // gives the length, 0 if unknown
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);  // 0 for an unknown name
// The names LoadBitmap knows, in the order they were registered; a name registered again (in
// any case) is listed once, at its first place and in its first spelling.
std::vector<std::string> BitmapNames();
HICON LoadIcon(HINSTANCE instance, const char* name);
HMENU LoadMenu(HINSTANCE instance, const char* name);
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);

// The system's cursors and icons, passed as the name with instance 0.
inline constexpr const char* IDC_ARROW = "@arrow";
inline constexpr const char* IDC_CROSS = "@cross";
inline constexpr const char* IDC_WAIT = "@wait";
inline constexpr const char* IDC_IBEAM = "@ibeam";
inline constexpr const char* IDI_APPLICATION = "@application";
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);

// ---------------------------------------------------------------------------------------------
// Menus and accelerators (menus.cpp, accelerators.cpp)
// ---------------------------------------------------------------------------------------------

HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
// The width that the menu bar of a top-level window needs to show every title on its one line;
// a narrower window folds the last titles away behind an overflow button. 0 without a menu.
int GetMenuBarWidth(HWND hwnd);
// Gives the previous state (MF_ENABLED or MF_GRAYED), or -1 for an unknown id.
int EnableMenuItem(HMENU menu, UINT id, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);  // gives the previous check state
BOOL DrawMenuBar(HWND hwnd);
// Sends WM_COMMAND with the entry's command to `hwnd` when msg is a key of the table and the
// command's menu item (if the window's menu has one) is not greyed; gives TRUE when it did.
int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg);

// ---------------------------------------------------------------------------------------------
// Dialogs and controls (dialogs.cpp, controls.cpp, scroll_bars.cpp, widgets.cpp)
// ---------------------------------------------------------------------------------------------

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Runs the modal dialog: the owner is disabled, the layer's queue keeps being drained (timers
// and posted messages go on arriving), and the value given to EndDialog is returned; -1 when
// the template is unknown.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, int result);
template <typename Proc>
Proc MakeProcInstance(Proc proc, HINSTANCE) {
  return proc;
}
template <typename Proc>
void FreeProcInstance(Proc) {}

HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads 0 to 65535 (signed: -32768 to 32767); `translated` tells whether the text was such a
// number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// Directory lists. attributes: DDL_DIRECTORY adds subdirectories (in brackets, with the parent
// as [..]), DDL_DRIVES adds what stands for drives. Gives 0 for a path that is not valid.
inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;
int DlgDirList(HWND dialog, char* pathSpec, int listBoxId, int staticId, UINT attributes);
// Copies the selected entry into `path` (at most 127 characters and the terminator), a
// directory or drive as a path ending in '/'; gives TRUE when it is a directory or drive.
BOOL DlgDirSelect(HWND dialog, char* path, int listBoxId);

// Scroll bars.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);  // 0 to 0 hides

// ---------------------------------------------------------------------------------------------
// Message boxes (message_box.cpp)
// ---------------------------------------------------------------------------------------------

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONHAND = MB_ICONSTOP;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);
BOOL MessageBeep(UINT type);

// ---------------------------------------------------------------------------------------------
// The system's international settings (locale_dates.cpp)
// ---------------------------------------------------------------------------------------------

// Section "intl": "iDate" (0 month-day-year, 1 day-month-year, 2 year-month-day) and "sDate"
// (the separator), from the user's locale.
UINT GetProfileInt(const char* section, const char* key, int defaultValue);
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int bufferSize);

// ---------------------------------------------------------------------------------------------
// Help (help_viewer.cpp, reading the help file with os/help_file.h)
// ---------------------------------------------------------------------------------------------

inline constexpr UINT HELP_CONTEXT = 1;
inline constexpr UINT HELP_QUIT = 2;
inline constexpr UINT HELP_INDEX = 3;
inline constexpr UINT HELP_HELPONHELP = 4;
inline constexpr UINT HELP_SETINDEX = 5;
BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD data);
// Gives a word of the help file its value: wherever a topic writes "{{name}}", the viewer shows
// `value` (a word without a value stays as it is written). Topics shown later show it.
void SetHelpValue(const char* name, const char* value);

// ---------------------------------------------------------------------------------------------
// Accessibility (accessibility.cpp)
// ---------------------------------------------------------------------------------------------
//
// What a screen reader (through the desktop's accessibility bus) is told of a window: a role, a
// name, a number as its value and a description. Without calls of the program a top-level
// window is a frame or a dialog, a static a label, a push button a button and an edit field an
// edit field named by its label (on its line to its left, else above it); every name drops the '&'
// of a mnemonic. A window's name is its text unless SetAccessibleName gave one.

enum class AccessibleRole {
  kAutomatic,  // the layer's choice above
  kPane,       // a window that groups others
  kLabel,      // a text that shows something, such as a number
  kPicture,    // a picture that shows something
  kCanvas,     // a drawing that the program describes
  kTable,      // rows of entries (SetAccessibleTable)
  kCheckBox,   // one of many that are on or off (SetAccessibleChecked)
  kButton,     // a field the player presses (Space or a click) to act, such as one that
               // then waits for a new key; a screen reader's press clicks it
};
void SetAccessibleRole(HWND hwnd, AccessibleRole role);
// nullptr gives the window's text back as its name. A changed name is announced.
void SetAccessibleName(HWND hwnd, const char* name);
// The window shows this number; a changed value is announced.
void SetAccessibleValue(HWND hwnd, int value);
// Whether a check box is on; a change is announced.
void SetAccessibleChecked(HWND hwnd, bool checked);
// What a window of the role kTable shows, a row of cells each, under the titles of its columns;
// a screen reader reads its client area as that table (the window itself keeps its own role).
// A changed table is announced.
void SetAccessibleTable(HWND hwnd, const std::vector<std::string>& columns,
                        const std::vector<std::vector<std::string>>& rows);
// A screen reader that asks for a window's description gets what the window answers to
// WM_GETDESCRIPTION (lParam: a std::string* that the window fills; the answer 1 when it did).
// AccessibleDescriptionChanged tells it that the description may have changed.
inline constexpr UINT WM_GETDESCRIPTION = 0x03F0;
void AccessibleDescriptionChanged(HWND hwnd);

// ---------------------------------------------------------------------------------------------
// Start-up (application.cpp, entry.cpp; key repeat in input.cpp)
// ---------------------------------------------------------------------------------------------

// The program's entry point, called by the layer's main() with the instance, no previous
// instance, the command line (arguments after the program's name, joined by spaces) and the
// show state.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int cmdShow);

// The arguments the program was started with (argv[1] onward), for options of its own.
const std::vector<std::string>& CommandLineArguments();

// The program's one instance handle.
HINSTANCE ProgramInstance();

// Shows the whole program `factor` times as large (1 to 4) as the desktop's own scale shows it:
// every pixel of a window or bitmap becomes a factor by factor square, text is drawn at the
// screen's resolution. Only before the first window is made (the zoom becomes part of the
// screen's device-pixel ratio); gives FALSE then and for a factor outside 1 to 4.
BOOL SetDisplayZoom(int factor);

// Chooses the zoom as SetDisplayZoom would take it: the largest whole factor, 1 to 4, at which a
// window of `width` by `height` pixels (its size at factor 1, frame included) fits the available
// area of the primary screen (without panels, at the desktop's own scale). Looks at the screen
// through a short-lived connection of its own, so only before the first window is made; gives
// the factor chosen, 0 when it was too late.
int SetDisplayZoomToFit(int width, int height);

// Names the program to the desktop by the name of its desktop entry (such as
// "org.tumbix.Tumbix"): it becomes the Wayland app id and the X11 window class of every window,
// by which the desktop finds the entry's name and icon for them. Before the first window.
void SetDesktopId(const char* id);

// The held keys that repeat (SetRepeatedKeys: the four arrows unless it names others) repeat
// after `delayMilliseconds` every `intervalMilliseconds`, as the layer times them from the key's
// press and release, instead of with the desktop's auto-repeat. A value of 0 stands for the
// usual 500 ms delay or the desktop's repeat rate; both 0 give the desktop's auto-repeat back.
// Keys typed into edit fields keep the desktop's repeat.
void SetHeldKeyRepeat(int delayMilliseconds, int intervalMilliseconds);
// The keys that the repeat of SetHeldKeyRepeat applies to, in place of the four arrows (which
// then keep the desktop's repeat unless they are among them).
void SetRepeatedKeys(const std::vector<UINT>& keys);

// Message boxes written to standard error as "caption: text" lines instead of shown, each
// answered with its first button; for runs of the program without a window.
void UseConsoleMessageBoxes(bool on);
