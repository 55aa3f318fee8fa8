// SPDX-License-Identifier: GPL-3.0-or-later
// The paint cycle: update regions, BeginPaint and EndPaint with the background erase, window
// device contexts, UpdateWindow and ScrollWindow.
#include <algorithm>
#include <cstring>

#include "platform/device_context.h"
#include "platform/internal.h"

namespace platform {
namespace {

// Each window keeps one rectangle waiting for paint and a flag that its background needs erasing.
// Invalidate grows the rectangle and ValidateRect shrinks it; BeginPaint takes both over into a
// paint context and clears them, and EndPaint frees that context. UpdateWindow sends WM_PAINT
// through DeliverPaint while something is pending, and ScrollWindow shifts pixels in the backing
// image, then invalidates what the shift uncovered. Hosted windows stay outside this cycle.
RECT ClientRectOf(const Window& w) {
  POINT size = ClientSize(w);
  return RECT{0, 0, size.x, size.y};
}

// The bounding rectangle of `area` without `removed`, where the removal makes it smaller: the
// update region is kept as one rectangle.
RECT Subtract(const RECT& area, const RECT& removed) {
  // Only a removal that spans a full side and reaches an edge shrinks the area: 0,0,100,50 without
  // 0,0,100,20 becomes 0,20,100,50. A corner or a band through the middle would leave a shape that
  // is no rectangle, so the area stays whole and is painted again.
  RECT r = area;
  if (IsEmpty(Intersect(r, removed))) return r;
  bool spansWidth = removed.left <= r.left && removed.right >= r.right;
  bool spansHeight = removed.top <= r.top && removed.bottom >= r.bottom;
  if (spansWidth && spansHeight) return RECT{};
  if (spansWidth) {
    if (removed.top <= r.top)
      r.top = std::min(removed.bottom, r.bottom);
    else if (removed.bottom >= r.bottom)
      r.bottom = std::max(removed.top, r.top);
  } else if (spansHeight) {
    if (removed.left <= r.left)
      r.left = std::min(removed.right, r.right);
    else if (removed.right >= r.right)
      r.right = std::max(removed.left, r.left);
  }
  return IsEmpty(r) ? RECT{} : r;
}

}  // namespace

void Invalidate(Window* w, const RECT* rect, bool erase) {
  if (!w) return;
  if (w->hosted) {
    ShowBacking(w);
    return;
  }
  RECT client = ClientRectOf(*w);
  RECT r = rect ? Intersect(*rect, client) : client;
  if (IsEmpty(r)) return;
  w->update = Union(w->update, r);
  // The flag is only ever raised here, so a later call without erase does not cancel an erase
  // already asked for.
  if (erase) w->eraseNeeded = true;
}

// A procedure that answers WM_PAINT without BeginPaint or ValidateRect leaves the region as it
// was, and it would stay pending for ever. An unchanged region is therefore validated here. The
// handle is looked up again first because the procedure may have destroyed the window.
LRESULT DeliverPaint(Window* w) {
  RECT before = w->update;
  LRESULT result = CallProcedure(w, WM_PAINT, 0, 0);
  if (FromHandle(w) && !IsEmpty(w->update) && std::memcmp(&before, &w->update, sizeof before) == 0)
    ValidateRect(w, nullptr);
  return result;
}

void ResetPainting() {
  MutableCounts() = {};
  KeepEveryPicture(false);
}

}  // namespace platform

using namespace platform;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = FromHandle(hwnd);
  if (!w || !ps || w->hosted) return nullptr;
  // The client area may have shrunk since the region was recorded.
  RECT paint = Intersect(w->update, ClientRectOf(*w));
  bool erase = w->eraseNeeded;
  // Cleared before the erase message and the drawing, so that whatever they invalidate counts as
  // new and leads to another paint.
  w->update = RECT{};
  w->eraseNeeded = false;
  HDC dc = NewDeviceContext(DeviceContext::Kind::Paint, w, paint);
  ps->hdc = dc;
  ps->rcPaint = paint;
  ps->fErase = FALSE;
  // A nonzero answer means the background is erased; on 0, fErase tells the caller to do it.
  if (erase)
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return;
  DeviceContext* dc = ContextFromHandle(ps->hdc);
  if (!dc || dc->kind != DeviceContext::Kind::Paint || dc->window != hwnd) return;
  FreeDeviceContext(ps->hdc);
}

HDC GetDC(HWND hwnd) {
  if (!hwnd)
    return NewDeviceContext(DeviceContext::Kind::Memory, nullptr, RECT{});  // for measuring text
  Window* w = FromHandle(hwnd);
  if (!w || w->hosted) return nullptr;
  return NewDeviceContext(DeviceContext::Kind::Window, w, ClientRectOf(*w));
}

int ReleaseDC(HWND, HDC hdc) {
  DeviceContext* dc = ContextFromHandle(hdc);
  // A paint context is left to EndPaint.
  if (!dc || dc->kind == DeviceContext::Kind::Paint) return 0;
  FreeDeviceContext(hdc);
  return 1;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  Invalidate(w, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  w->update = rect ? Subtract(w->update, *rect) : RECT{};
  // An erase request does not outlive its region.
  if (IsEmpty(w->update)) w->eraseNeeded = false;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (w->visible && !w->hosted && !IsEmpty(w->update)) DeliverPaint(w);
  return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  Window* w = FromHandle(hwnd);
  if (!w || w->hosted) return FALSE;
  RECT client = ClientRectOf(*w);
  RECT source = scroll ? Intersect(*scroll, client) : client;
  RECT bounds = clip ? Intersect(*clip, client) : client;
  RECT affected = Intersect(source, bounds);
  RECT moved = Intersect(Offset(source, dx, dy), bounds);
  Pixels& p = w->backing;
  if (!IsEmpty(moved) && !p.IsFlat()) {  // a flat picture looks the same moved
    int width = moved.right - moved.left;
    // Source and destination may overlap in the same image, so the rows pass through a buffer.
    std::vector<std::uint32_t> rows(std::size_t(width) * std::size_t(moved.bottom - moved.top));
    for (int y = moved.top; y < moved.bottom; ++y) {
      const std::uint32_t* from = p.Row(y - dy) + (moved.left - dx);
      std::copy(from, from + width, rows.data() + std::size_t(y - moved.top) * std::size_t(width));
    }
    for (int y = moved.top; y < moved.bottom; ++y) {
      const std::uint32_t* from = rows.data() + std::size_t(y - moved.top) * std::size_t(width);
      std::copy(from, from + width, p.Row(y) + moved.left);
    }
    ScrollFine(w, moved, dx, dy);
  }
  // A part that waited for its paint moves with its pixels.
  RECT pending = Intersect(w->update, affected);
  // The old place stays in the region as well, since Union only adds.
  if (!IsEmpty(pending)) w->update = Union(w->update, Intersect(Offset(pending, dx, dy), bounds));
  // What the move uncovered: the rows above or below the moved pixels and the columns beside
  // them, within the affected rectangle.
  RECT rows = affected, columns = affected;
  // With affected rows 0 to 80 and dy 10, the moved pixels start at 10 and rows 0 to 10 are
  // uncovered. With dy 100 nothing lands inside, and the limit makes it all 80 rows.
  if (dy > 0)
    rows.bottom =
        std::min(affected.bottom, moved.top > affected.top ? moved.top : affected.top + dy);
  if (dy < 0)
    rows.top = std::max(affected.top, IsEmpty(moved) ? affected.bottom + dy : moved.bottom);
  if (dx > 0)
    columns.right =
        std::min(affected.right, moved.left > affected.left ? moved.left : affected.left + dx);
  if (dx < 0)
    columns.left = std::max(affected.left, IsEmpty(moved) ? affected.right + dx : moved.right);
  // After a diagonal move the two strips merge into their bounding rectangle, usually the whole
  // affected area.
  if (dy != 0) Invalidate(w, &rows, true);
  if (dx != 0) Invalidate(w, &columns, true);
  auto& counts = MutableCounts();
  ++counts.scrolls;
  counts.pixels += long(moved.right - moved.left) * long(moved.bottom - moved.top);
  ShowBacking(w, &affected);
  return TRUE;
}
