// Services of the layer that are not written yet. Each one says so and stops the program,
// so that nothing silently pretends to work. Functions move out of this file as they are
// implemented; the file goes away when it is empty.
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "shell/platform/platform.h"
#include "shell/platform/test_hooks.h"

namespace {
[[noreturn]] void NotYet(const char* name) {
  std::fprintf(stderr, "platform service not implemented yet: %s\n", name);
  std::abort();
}
}  // namespace

ATOM RegisterClass(const WNDCLASS* wc) { NotYet("RegisterClass"); return {}; }
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width, int height, HWND parent, std::uintptr_t menuOrId, HINSTANCE instance, void* param) { NotYet("CreateWindow"); return {}; }
BOOL DestroyWindow(HWND hwnd) { NotYet("DestroyWindow"); return {}; }
BOOL IsWindow(HWND hwnd) { NotYet("IsWindow"); return {}; }
BOOL ShowWindow(HWND hwnd, int cmdShow) { NotYet("ShowWindow"); return {}; }
BOOL IsWindowVisible(HWND hwnd) { NotYet("IsWindowVisible"); return {}; }
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) { NotYet("MoveWindow"); return {}; }
void GetWindowRect(HWND hwnd, RECT* rect) { NotYet("GetWindowRect"); }
void GetClientRect(HWND hwnd, RECT* rect) { NotYet("GetClientRect"); }
void ScreenToClient(HWND hwnd, POINT* point) { NotYet("ScreenToClient"); }
void ClientToScreen(HWND hwnd, POINT* point) { NotYet("ClientToScreen"); }
BOOL SetWindowText(HWND hwnd, const char* text) { NotYet("SetWindowText"); return {}; }
int GetWindowText(HWND hwnd, char* buffer, int maxCount) { NotYet("GetWindowText"); return {}; }
int GetWindowTextLength(HWND hwnd) { NotYet("GetWindowTextLength"); return {}; }
HWND GetParent(HWND hwnd) { NotYet("GetParent"); return {}; }
BOOL EnableWindow(HWND hwnd, BOOL enable) { NotYet("EnableWindow"); return {}; }
BOOL IsWindowEnabled(HWND hwnd) { NotYet("IsWindowEnabled"); return {}; }
HWND SetFocus(HWND hwnd) { NotYet("SetFocus"); return {}; }
HWND GetFocus() { NotYet("GetFocus"); return {}; }
WORD GetWindowWord(HWND hwnd, int offset) { NotYet("GetWindowWord"); return {}; }
WORD SetWindowWord(HWND hwnd, int offset, WORD value) { NotYet("SetWindowWord"); return {}; }
LONG GetWindowLong(HWND hwnd, int offset) { NotYet("GetWindowLong"); return {}; }
LONG SetWindowLong(HWND hwnd, int offset, LONG value) { NotYet("SetWindowLong"); return {}; }
std::uintptr_t GetClassWord(HWND hwnd, int offset) { NotYet("GetClassWord"); return {}; }
int GetDlgCtrlID(HWND hwnd) { NotYet("GetDlgCtrlID"); return {}; }
int GetSystemMetrics(int index) { NotYet("GetSystemMetrics"); return {}; }
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { NotYet("SendMessage"); return {}; }
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { NotYet("PostMessage"); return {}; }
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) { NotYet("GetMessage"); return {}; }
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) { NotYet("PeekMessage"); return {}; }
BOOL TranslateMessage(const MSG* msg) { NotYet("TranslateMessage"); return {}; }
LRESULT DispatchMessage(const MSG* msg) { NotYet("DispatchMessage"); return {}; }
void PostQuitMessage(int exitCode) { NotYet("PostQuitMessage"); }
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { NotYet("DefWindowProc"); return {}; }
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { NotYet("CallWindowProc"); return {}; }
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, void* callback) { NotYet("SetTimer"); return {}; }
BOOL KillTimer(HWND hwnd, UINT id) { NotYet("KillTimer"); return {}; }
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) { NotYet("BeginPaint"); return {}; }
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) { NotYet("EndPaint"); }
HDC GetDC(HWND hwnd) { NotYet("GetDC"); return {}; }
int ReleaseDC(HWND hwnd, HDC hdc) { NotYet("ReleaseDC"); return {}; }
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) { NotYet("InvalidateRect"); return {}; }
BOOL ValidateRect(HWND hwnd, const RECT* rect) { NotYet("ValidateRect"); return {}; }
BOOL UpdateWindow(HWND hwnd) { NotYet("UpdateWindow"); return {}; }
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) { NotYet("ScrollWindow"); return {}; }
HDC CreateCompatibleDC(HDC hdc) { NotYet("CreateCompatibleDC"); return {}; }
BOOL DeleteDC(HDC hdc) { NotYet("DeleteDC"); return {}; }
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) { NotYet("SelectObject"); return {}; }
HGDIOBJ GetStockObject(int index) { NotYet("GetStockObject"); return {}; }
BOOL DeleteObject(HGDIOBJ object) { NotYet("DeleteObject"); return {}; }
HBRUSH CreateSolidBrush(COLORREF colour) { NotYet("CreateSolidBrush"); return {}; }
HPEN CreatePen(int style, int width, COLORREF colour) { NotYet("CreatePen"); return {}; }
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) { NotYet("CreateCompatibleBitmap"); return {}; }
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) { NotYet("BitBlt"); return {}; }
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) { NotYet("PatBlt"); return {}; }
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) { NotYet("FillRect"); return {}; }
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) { NotYet("Rectangle"); return {}; }
DWORD MoveTo(HDC hdc, int x, int y) { NotYet("MoveTo"); return {}; }
BOOL LineTo(HDC hdc, int x, int y) { NotYet("LineTo"); return {}; }
COLORREF GetPixel(HDC hdc, int x, int y) { NotYet("GetPixel"); return {}; }
COLORREF SetTextColor(HDC hdc, COLORREF colour) { NotYet("SetTextColor"); return {}; }
COLORREF SetBkColor(HDC hdc, COLORREF colour) { NotYet("SetBkColor"); return {}; }
int SetBkMode(HDC hdc, int mode) { NotYet("SetBkMode"); return {}; }
UINT SetTextAlign(HDC hdc, UINT align) { NotYet("SetTextAlign"); return {}; }
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) { NotYet("TextOut"); return {}; }
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) { NotYet("GetTextMetrics"); return {}; }
DWORD GetTextExtent(HDC hdc, const char* text, int count) { NotYet("GetTextExtent"); return {}; }
void RegisterResources(const ResourceTables& tables) { NotYet("RegisterResources"); }
int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferMax) { NotYet("LoadString"); return {}; }
HBITMAP LoadBitmap(HINSTANCE instance, const char* name) { NotYet("LoadBitmap"); return {}; }
HICON LoadIcon(HINSTANCE instance, const char* name) { NotYet("LoadIcon"); return {}; }
HCURSOR LoadCursor(HINSTANCE instance, const char* name) { NotYet("LoadCursor"); return {}; }
HCURSOR SetCursor(HCURSOR cursor) { NotYet("SetCursor"); return {}; }
HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT mode) { NotYet("OpenFile"); return {}; }
UINT _lread(HFILE file, void* buffer, UINT count) { NotYet("_lread"); return {}; }
UINT _lwrite(HFILE file, const void* buffer, UINT count) { NotYet("_lwrite"); return {}; }
LONG _llseek(HFILE file, LONG offset, int origin) { NotYet("_llseek"); return {}; }
HFILE _lclose(HFILE file) { NotYet("_lclose"); return {}; }
int GetModuleFileName(HINSTANCE instance, char* buffer, int bufferMax) { NotYet("GetModuleFileName"); return {}; }
const char* AnsiNext(const char* current) { NotYet("AnsiNext"); return {}; }
const char* AnsiPrev(const char* start, const char* current) { NotYet("AnsiPrev"); return {}; }
char* lstrcpy(char* dest, const char* source) { NotYet("lstrcpy"); return {}; }
char* lstrcat(char* dest, const char* source) { NotYet("lstrcat"); return {}; }
int lstrlen(const char* text) { NotYet("lstrlen"); return {}; }
void OemToAnsi(const char* source, char* dest) { NotYet("OemToAnsi"); }
const std::vector<std::string>& CommandLineArguments() { NotYet("CommandLineArguments"); static std::remove_cvref_t<const std::vector<std::string>&> v; return v; }
HINSTANCE ProgramInstance() { NotYet("ProgramInstance"); return {}; }

namespace platform_test {
void InitForTests(int& argc, char** argv) { NotYet("InitForTests"); }
void Reset() { NotYet("Reset"); }
int ProcessPending() { NotYet("ProcessPending"); return {}; }
void RunFor(int milliseconds) { NotYet("RunFor"); }
int QueuedCount() { NotYet("QueuedCount"); return {}; }
void SetTimerLimit(int limit) { NotYet("SetTimerLimit"); }
UINT TimerPeriod(HWND hwnd, UINT id) { NotYet("TimerPeriod"); return {}; }
void FireTimer(HWND hwnd, UINT id) { NotYet("FireTimer"); }
void PressKey(HWND hwnd, UINT virtualKey, bool shift, bool control, bool alt) { NotYet("PressKey"); }
void TypeChar(HWND hwnd, char ch) { NotYet("TypeChar"); }
void Click(HWND topLevel, int x, int y, int button) { NotYet("Click"); }
const PaintCounts& Counts() { NotYet("Counts"); static std::remove_cvref_t<const PaintCounts&> v; return v; }
void ResetCounts() { NotYet("ResetCounts"); }
COLORREF ClientPixel(HWND hwnd, int x, int y) { NotYet("ClientPixel"); return {}; }
RECT UpdateRect(HWND hwnd) { NotYet("UpdateRect"); return {}; }
bool SaveWindowImage(HWND hwnd, const std::string& pngPath) { NotYet("SaveWindowImage"); return {}; }
void SetModulePath(const std::string& path) { NotYet("SetModulePath"); }
void FailWritesAfter(long bytes) { NotYet("FailWritesAfter"); }
}  // namespace platform_test
