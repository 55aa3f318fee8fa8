// SPDX-License-Identifier: GPL-3.0-or-later
// What the units of the windowing layer share among themselves: the window object, the window
// class, pixel images, the loop primitive, message filters of modal loops, the hosting of Qt
// controls and top-level Qt windows, and lookups in the registered resources.
//
// Only platform/*.cpp include this header. It names Qt classes by forward declaration
// only (see "Qt side" below); a unit that uses those declarations includes the Qt headers.
//
// Threading: everything runs on the one thread that created the QApplication.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/services.h"
#include "platform/platform.h"

class QWidget;
class QFont;
class QPainter;
class QImage;

namespace platform {

// ---------------------------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------------------------

// A picture at logical pixels: `data` holds width × height pixels row by row, each 0xFFRRGGBB
// (the layout of QImage::Format_RGB32, so that a QImage can wrap the vector without a copy).
// Backing images of windows and the pixels of bitmaps are Pixels.
//
// A picture of one colour keeps no pixels: while it is flat, `data` is empty and every pixel is
// `flat` (most windows are one colour all their life: a main window's black, a field's white).
// Reading a row works either way; writing asks for Row() of a non-const picture, which first
// makes the pixels. A fill of the whole picture makes it flat again (MakeFlat).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> data;
  std::uint32_t flat = 0xFF000000;

  bool IsFlat() const { return data.empty(); }
  void Resize(int newWidth, int newHeight, std::uint32_t fill);  // keeps the overlapping part
  void MakeFlat(std::uint32_t colour);  // every pixel `colour`, the pixels freed
  void Materialise();                   // the pixels made, of the flat colour
  std::uint32_t* Row(int y) {
    Materialise();
    return data.data() + std::size_t(y) * std::size_t(width);
  }
  const std::uint32_t* Row(int y) const {
    return IsFlat() ? FlatRow() : data.data() + std::size_t(y) * std::size_t(width);
  }
  std::uint32_t At(int x, int y) const { return IsFlat() ? flat : Row(y)[x]; }

 private:
  // One row of the flat colour, for reading a flat picture as rows.
  const std::uint32_t* FlatRow() const;
  mutable std::vector<std::uint32_t> flatRow_;
};

constexpr std::uint32_t ToPixel(COLORREF c) {
  return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
         std::uint32_t(GetBValue(c));
}
constexpr COLORREF ToColorref(std::uint32_t pixel) {
  return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
}

// Rectangle helpers (right and bottom exclusive). An empty rectangle has no pixels.
bool IsEmpty(const RECT& r);
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);  // bounding rectangle; an empty side is ignored
RECT Offset(const RECT& r, int dx, int dy);

// ---------------------------------------------------------------------------------------------
// Window classes and windows
// ---------------------------------------------------------------------------------------------

// Makes the Qt control of a hosted window (see "Hosted Qt controls" below). It receives the new
// window, whose style, text, id and parent are already set, and gives the control, without a
// parent; the layer places it into the parent's client area.
using ControlFactory = std::function<QWidget*(HWND window)>;

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtra = 0;  // bytes of window words
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;        // empty: no class menu
  ControlFactory makeControl;  // set: windows of this class are hosted Qt controls
};

}  // namespace platform

// A window of the layer. HWND points to one; it stays valid until DestroyWindow.
//
// Geometry: `rect` is the whole window (non-client parts included) in the parent's client
// coordinates for a child, in screen coordinates for a top-level window. The client area is
// what remains inside the border, the caption bar and, for a top-level window, the menu bar
// and the frame that the window system draws (ClientOrigin, ClientSize below).
//
// Widgets: `frame` is the outermost Qt widget of the window (for a top-level window the Qt
// top-level widget with its menu bar; for a child the widget that draws the layer's border and
// caption bar), `client` the widget of the client area, which shows `backing` and is the Qt
// parent of the widgets of child windows. A hosted control has frame == client == the control.
struct Window {  // the global struct that HWND points to
  const platform::WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  std::string text;
  RECT rect;
  Window* parent = nullptr;  // set for a child window (WS_CHILD)
  Window* owner = nullptr;   // set for an owned top-level window
  std::vector<Window*>
      children;             // in creation order, which is also the stacking order, bottom first
  int id = 0;               // control id of a child window
  HMENU menu = nullptr;     // menu of a top-level window (kept by the menu services)
  std::vector<BYTE> words;  // window words (cbWndExtra bytes), little-endian
  bool enabled = true;
  bool visible = false;     // the window's own WS_VISIBLE flag
  bool destroyed = false;   // gone: its handle no longer works (the memory lingers briefly)
  bool timersHeld = false;  // HoldTimers: its timers bring no ticks by the clock

  // Painting. `update` is the bounding rectangle of the update region in client coordinates
  // (empty when valid); `eraseNeeded` says that BeginPaint must erase it with the class brush.
  RECT update;
  bool eraseNeeded = false;
  platform::Pixels backing;  // the client area, retained between paints
  // The client area as the screen shows it, where the screen has ScreenScale() ≥ 2 device
  // pixels per pixel; empty otherwise (see "Screen resolution" in the layer's internal header).
  platform::Pixels fine;
  int fineScale = 0;  // device pixels per pixel of `fine`

  QWidget* frame = nullptr;
  QWidget* client = nullptr;
  bool hosted = false;  // a Qt control draws itself: no backing image, no layer non-client parts

  // What a screen reader is told of the window (accessibility.cpp): `accessibleRole` is an
  // AccessibleRole, `accessibleName` replaces the text as the name, `accessibleValue` is the
  // number shown, `accessibleTable` holds the column titles then the rows of a table.
  int accessibleRole = 0;
  std::optional<std::string> accessibleName;
  std::optional<int> accessibleValue;
  std::optional<bool> accessibleChecked;
  std::vector<std::vector<std::string>> accessibleTable;

  // Free for the services that build on a window (dialogs keep their record here).
  std::shared_ptr<void> extra;
};

namespace platform {

using ::Window;

// Gives the window behind a handle, or nullptr for 0, an unknown or a destroyed handle.
Window* FromHandle(HWND hwnd);
// The window whose frame or client widget is `widget` (or an ancestor of it), or nullptr.
Window* WindowOfWidget(const QWidget* widget);
const WindowClass* FindClass(const char* name);  // without regard to case
bool IsTopLevel(const Window& w);                // not WS_CHILD
Window* TopLevelOf(Window* w);
// Every live window in creation order (parents come before their children).
const std::vector<Window*>& AllWindows();

// Non-client geometry of a window of the layer: the client area's offset inside the window
// rectangle and its size. For a child: one pixel of border with WS_BORDER, a caption bar of
// GetSystemMetrics(SM_CYCAPTION) pixels below the top border with WS_CAPTION. For a top-level
// window the frame belongs to the window system; the menu bar, if any, lies above the client.
POINT ClientOrigin(const Window& w);
POINT ClientSize(const Window& w);
// Calls the window's procedure (the one primitive under SendMessage and DispatchMessage).
LRESULT CallProcedure(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
// The window that has the keyboard focus as SetFocus or a click on a hosted control gave it;
// NoteFocus records a focus change that Qt made, without messages.
HWND FocusWindow();
void NoteFocus(Window* w);
// Frees destroyed windows whose procedures have all returned.
void RetireDestroyedWindows();
// Kills the timers of a window that goes away and drops the messages queued for it: a handle
// is the window's address, which a window made later may get.
void ForgetQueuedFor(Window* w);

// ---------------------------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------------------------
//
// One queue holds posted messages and input in arrival order. Paints and timer ticks are not
// stored: they are made when nothing else waits, from the windows' update regions and the
// timers' due times. Every loop of the program (GetMessage, modal dialogs, message boxes, the
// test hooks) takes its messages from this queue through the functions below, so timers and
// posted messages keep arriving inside modal loops.

// Appends a message at the end of the queue (PostMessage and input both use it); EnqueueFront
// puts it before everything that waits (TranslateMessage's characters come next).
void Enqueue(const MSG& msg);
void EnqueueFront(const MSG& msg);

// Takes the next message in queue order (posted/input, quit, paint, timer) without waiting;
// Qt's pending events are processed first. `clockTimers` false leaves out ticks that are due
// by the clock only (ticks marked by FireTimer still come). Gives false when nothing waits.
bool TakeMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                 bool clockTimers = true);

// Waits until a message is there or Qt delivered events, at most until the next timer is due
// (or `maxMilliseconds` when it is not negative). Never runs a procedure of the program itself,
// only Qt's event handlers, which may queue input.
void WaitForWork(int maxMilliseconds = -1);

// A filter sees every message that a modal loop takes before it is dispatched; a filter that
// gives true has consumed the message. The newest filter is asked first. A modal dialog installs
// one for its keyboard handling (Tab, Enter, Escape, mnemonics) while its loop runs:
//
//   platform::ScopedMessageFilter keys([&](MSG& m) { return HandleDialogKey(dialog, m); });
//   bool quit = !platform::RunLoopUntil([&] { return ended; });
using MessageFilter = std::function<bool(MSG& msg)>;
class ScopedMessageFilter {
 public:
  explicit ScopedMessageFilter(MessageFilter filter);
  ~ScopedMessageFilter();
  ScopedMessageFilter(const ScopedMessageFilter&) = delete;
  ScopedMessageFilter& operator=(const ScopedMessageFilter&) = delete;

 private:
  std::uint64_t serial_;
};

// Offers the message to the filters, then TranslateMessage and DispatchMessage.
void FilterAndDispatch(MSG& msg);

// While the program waits without its loop (a rewrite that waits for another program's lock):
// the windows that wait for their paints get them, and Qt puts every window on the screen as it
// stands, but nothing else runs: input, posted messages and timer ticks stay queued for the
// loop, so the game does not go on and no command (another save) can begin. Not nested.
void ShowWindowsWhileWaiting();

// The loop primitive of every modal loop: takes and dispatches messages (FilterAndDispatch),
// waiting when there are none, until `done` gives true (checked before each message). Gives
// false when WM_QUIT was taken: the quit stays pending for the loop outside, as it must end too.
bool RunLoopUntil(const std::function<bool()>& done);

// Dispatches, without waiting, what waits now (ticks due by the clock only are left out, ticks
// marked by FireTimer come) until `done` gives true; a WM_QUIT stays pending for the loop
// outside. A modal dialog of a test run, which has nobody to wait for, runs this.
void DispatchWaiting(const std::function<bool()>& done);

// How many modal loops (RunLoopUntil) run at the moment, nested.
int ModalDepth();

// Key messages carry the state of the modifier keys at the time of the key in lParam bits that
// the program does not read: bit 25 Shift, bit 26 Control, bit 29 Alt. TranslateAccelerator
// reads them.
inline constexpr LPARAM KEY_SHIFT_BIT = LPARAM(1) << 25;
inline constexpr LPARAM KEY_CONTROL_BIT = LPARAM(1) << 26;
inline constexpr LPARAM KEY_ALT_BIT = LPARAM(1) << 29;
inline constexpr LPARAM KEY_REPEAT_BIT = LPARAM(1) << 30;  // the key was down already

// The virtual key of a Qt key (Qt::Key), or 0 for a key the program has no code for.
UINT VirtualKeyOf(int qtKey);

// Queues the key messages of one key press for `target` as the real input path does
// (WM_KEYDOWN or, with Alt, WM_SYSKEYDOWN; `text` becomes WM_CHAR in TranslateMessage).
void QueueKeyPress(Window* target, UINT virtualKey, const std::string& text, bool shift,
                   bool control, bool alt, bool autoRepeat);
// Queues the release of a key (WM_KEYUP), and a character without a key (WM_CHAR).
void QueueKeyRelease(Window* target, UINT virtualKey);
void QueueCharacter(Window* target, char32_t character);

// Key states of mouse messages (wParam).
inline constexpr WPARAM MOUSE_LEFT = 0x0001;
inline constexpr WPARAM MOUSE_RIGHT = 0x0002;
inline constexpr WPARAM MOUSE_SHIFT = 0x0004;
inline constexpr WPARAM MOUSE_CONTROL = 0x0008;
inline constexpr WPARAM MOUSE_MIDDLE = 0x0010;

// Queues a mouse button message (`keys` the key states) for the window of `topLevel` under the
// screen point, passing through windows that answer the hit test with HTTRANSPARENT to the
// window beneath them (their parent).
void QueueMouseButton(Window* topLevel, POINT screen, UINT message, WPARAM keys);

// ---------------------------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------------------------

// Adds a rectangle (client coordinates; nullptr: the whole client area) to the update region.
void Invalidate(Window* w, const RECT* rect, bool erase);
// Sends WM_PAINT (UpdateWindow and the loop); a procedure that did not validate is validated,
// so that it is not asked again and again.
LRESULT DeliverPaint(Window* w);
// Has the window's widgets show the backing image again (after drawing into it); rect in
// client coordinates, nullptr for all of it.
void ShowBacking(Window* w, const RECT* rect = nullptr);
// The colour of a solid brush; false for the null brush and for what is no brush.
bool BrushColour(HBRUSH brush, COLORREF* colour);
// The system fonts: proportional DejaVu Sans and fixed DejaVu Sans Mono, sized like the classic
// 16-pixel-high system font. Also the font that dialogs use for their controls.
QFont SystemFont(bool fixed);  // Qt side: include <QFont> to call it
// Average width of the letters and character height of the system font, in pixels: the base of
// dialog units (a dialog unit is a quarter of the width, an eighth of the height).
POINT DialogBaseUnits();

// ---------------------------------------------------------------------------------------------
// Screen resolution
// ---------------------------------------------------------------------------------------------
//
// A screen may have N device pixels per pixel of the program: a HiDPI screen, the zoom of
// SetDisplayZoom, or both. The backing image stays at the program's pixels: it is what the
// program reads back (GetPixel, BitBlt). Where N ≥ 2 each window also keeps `fine`, its client
// area at N times the resolution, and the screen shows that: every pixel drawn into the backing
// image becomes an N by N square of its colour (blocks and bitmaps stay crisp), and text is
// drawn into it a second time at the full resolution, so that it is as sharp as the screen.

// Whether pictures keep all their pixels even where they are one colour, and every window its
// screen picture (a test compares the pixels shown both ways: platform_test::KeepEveryPicture).
bool KeepsEveryPicture();
void KeepEveryPicture(bool keep);

// N: the device-pixel ratio of the screen rounded to a whole number, at least 1. Fixed when the
// QApplication is made.
int ScreenScale();
// The window's screen picture, sized to its backing image (what the backing image gained by a
// resize becomes squares), or nullptr at scale 1, for a hosted control and for a window that
// keeps none: only windows with text drawn into them keep one (PaintSharp makes it), the others
// show their backing image scaled, square by square.
Pixels* FineImage(Window* w);
// Makes `area` (client coordinates) of the screen picture squares of the backing image's pixels
// again, after the layer drew into the backing image.
void RefreshFine(Window* w, const RECT& area);
// A QImage over the pixels, without a copy (Qt side: include <QImage>).
QImage ImageOf(Pixels& p);
// Paints with `paint` (client coordinates, clipped to `clip`) into `pixels` (a window's backing
// image or a bitmap) and, for a window's backing image, at the full resolution into the
// window's screen picture `w` (nullptr: `pixels` is no window's): for text, which must not
// become squares.
void PaintSharp(Pixels& pixels, Window* w, const RECT& clip,
                const std::function<void(QPainter&)>& paint);
// Moves pixels of the screen picture as ScrollWindow moved `moved` (the destination, client
// coordinates) by dx, dy in the backing image.
void ScrollFine(Window* w, const RECT& moved, int dx, int dy);

// ---------------------------------------------------------------------------------------------
// Qt side: application, top-level windows, hosted controls
// ---------------------------------------------------------------------------------------------

// Creates the QApplication on first use. Called by everything that needs Qt (windows, device
// contexts, fonts, boxes), so that a run of the program that opens no window needs no display.
void EnsureApplication();
// Records the program's arguments for CommandLineArguments and for the QApplication; main()
// calls it first.
void StartLayer(int& argc, char** argv);
// Starts the font configuration's set-up on a thread of its own, once, before the QApplication
// is made (RegisterClass calls it: a window is coming), where there is more than one processor.
void StartFontSetUp();
// Makes the application's style the one of the layer's menu bars (menus.cpp): the platform's
// own, with the overflow button's icon made only when a menu bar first shows that button.
void InstallMenuBarStyle();
// Makes the layer's windows known to screen readers (accessibility.cpp), once at start-up.
void InstallAccessibility();
// The label static that names a control of a dialog (dialogs.cpp), or nullptr; and each edit
// field, list and combo box of a dialog named by its label.
Window* LabelOf(const Window& control);
void NameByLabels(Window* dialog);

// Top-level windows. CreateWindow without WS_CHILD makes a Qt top-level widget (`frame`, owned
// by the owner's frame when there is an owner, so that it stays above it) with the client widget
// inside it. A dialog is such a window: register a class with the dialog procedure's wrapper,
// create it with WS_POPUP | WS_CAPTION, fill it with controls (CreateWindow with WS_CHILD and
// the control id), ShowWindow, and run RunLoopUntil.
//
// Menu bars: the menu services give a top-level window its menu bar widget (a QMenuBar, created
// without parent) with SetMenuBarWidget; the layer places it above the client area and keeps
// the window rectangle, so the client area becomes lower by the bar's height. nullptr removes
// it (the widget is not deleted: it belongs to the caller).
void SetMenuBarWidget(HWND hwnd, QWidget* menuBar);
QWidget* MenuBarWidget(HWND hwnd);
QWidget* FrameWidget(HWND hwnd);
QWidget* ClientWidget(HWND hwnd);

// Hosted Qt controls. A class registered with a ControlFactory makes windows whose widget is a
// real Qt control (QLineEdit, QPushButton, QListWidget, QComboBox). CreateWindow with WS_CHILD,
// the dialog as parent and the control id as `menuOrId` calls the factory, puts the control into
// the parent's client area at the window's rectangle and keeps the id for GetDlgItem and
// WM_COMMAND. Messages to the window go to the class procedure, which talks to the control; what
// it does not handle goes to DefWindowProc. SetWindowText and GetWindowText work through WM_SETTEXT
// and WM_GETTEXT, so a control's procedure that answers them keeps the Qt control and the window
// text together. The layer neither paints a hosted control nor turns its Qt input into messages:
// the control's own Qt signals raise the notifications (WM_COMMAND to the parent with id and code).
ATOM RegisterControlClass(const char* name, WNDPROC proc, ControlFactory makeControl);

// ---------------------------------------------------------------------------------------------
// Resources, reset and tests
// ---------------------------------------------------------------------------------------------

// The file and text services of the floor below (os/services.h), by their short names here.
using os::CopyToBuffer;
using os::FileTestState;
using os::ModulePath;
using os::ReadRegularFile;
using os::SameName;
using os::TrimSpace;
// The registered resources of that name (the latest registration wins), or nullptr.
const MenuResource* FindMenuResource(const char* name);
const AcceleratorResource* FindAcceleratorResource(const char* name);
const DialogResource* FindDialogResource(const char* name);
const ImageResource* FindBitmapResource(const char* name);
const ImageResource* FindIconResource(const char* name);

// Functions called by the tests' reset (ResetLayer, test_seams.h) after the windows are gone, so
// that every service can forget its state (queued answers, shown boxes). Register once, e.g. from
// a static object's constructor or on first use.
void AddResetHook(std::function<void()> hook);

// The layer's clock, which times timers and key repeat: the system's steady clock, unless a test
// stopped it (StopClock, test_seams.h), and then only MoveStoppedClock moves it.
using Clock = std::chrono::steady_clock;
Clock::time_point ClockNow();
bool ClockStopped();
void MoveStoppedClock(Clock::time_point to);  // a stopped clock to `to`, never back
// Milliseconds since the layer started, by the layer's clock; MSG::time.
DWORD Now();

// Puts the cursor that SetCursor set on the screen once the program has been busy with it set
// long enough to see it. The loop calls it with `loopTakes` as it takes a message: the work that
// set the cursor is over, and a cursor that has not been shown by then never is. Reading files
// calls it too, as long loads do.
void SettleCursor(bool loopTakes);
// Whether `cursor` is the one SetCursor put on the screen.
bool CursorOnScreen(HCURSOR cursor);

// Key repeat of the layer's own for the held keys of SetRepeatedKeys (SetHeldKeyRepeat). While
// such a key is held, its repeats fall due by the layer's clock; the loop queues the ones due by
// `limit` as input (with every tick of a timer, so they come wherever ticks come), and waits for
// the next.
void QueueDueKeyRepeats(Clock::time_point limit);
std::optional<Clock::time_point> NextKeyRepeat();

// ---------------------------------------------------------------------------------------------
// User-interface services (message_box.cpp, dialogs.cpp and their neighbours)
// ---------------------------------------------------------------------------------------------

// A test run: the test hooks start one (and end it for runs that type with a real keyboard).
// Message boxes and modal dialogs of a test run never wait for a person; they take what the test
// queued, else their first button (boxes) or IDCANCEL (dialogs).
void SetTestRun(bool on);
bool IsTestRun();

// The handle of a window object (a handle points to its window, see Window).
inline HWND HandleOf(Window* w) { return reinterpret_cast<HWND>(w); }

// What the user-interface services keep for a window in Window::extra: the record of a dialog
// window (dialogs.cpp) and the scroll bars of a window (scroll_bars.cpp). Made on first use.
struct UiRecord {
  std::shared_ptr<void> dialog;
  std::shared_ptr<void> scrollBars;
};
UiRecord& UiRecordOf(Window& w);

// Scroll bars (scroll_bars.cpp). A window with WS_VSCROLL or WS_HSCROLL gets real Qt scroll bars
// along the right and bottom edges of its client area, shown while their range is not 0 to 0.
// ClientSize leaves out the room that the shown bars take (right, bottom); PlaceWidgets calls
// PlaceScrollBars after the frame and client are placed.
POINT ScrollBarRoom(const Window& w);
void PlaceScrollBars(Window* w);

}  // namespace platform
