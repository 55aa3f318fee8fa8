// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing: device contexts, bitmaps, brushes, pens and fonts, and the operations that put pixels
// into a window's backing image or a bitmap. Block copies and fills work on whole pixels of the
// logical picture, so 16 by 16 blocks land exactly where the program puts them.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/device_context.h"
#include "platform/internal.h"

namespace platform {
namespace {

// The system font is as high as the classic 16-pixel system font: DejaVu at 14 pixels gives a
// character height of 16 and an average width of 7 (8 for the fixed font).
constexpr int kSystemFontPixels = 14;

// Owns every object and context handed out except the stock ones. A handle is the object's own
// address, and the map's key is that same address, so a handle is checked by lookup and never has
// to be dereferenced first.
struct DrawingState {
  std::unordered_map<const GdiObject*, std::unique_ptr<GdiObject>> objects;
  std::unordered_map<const DeviceContext*, std::unique_ptr<DeviceContext>> contexts;
  platform::PaintCounts counts;
};

DrawingState& Drawing() {
  static DrawingState state;
  return state;
}

// Stock objects, by GetStockObject index; unused indices stay empty.
GdiObject* Stock(int index) {
  // Built once, on the first call. Stock objects belong to this array and never enter
  // Drawing().objects, so DeleteObject cannot erase them. Sized for the highest index in use; gaps
  // between the indices stay null.
  static std::array<std::unique_ptr<GdiObject>, SYSTEM_FIXED_FONT + 1> stock = [] {
    std::array<std::unique_ptr<GdiObject>, SYSTEM_FIXED_FONT + 1> s;
    auto make = [](GdiObject::Kind kind, COLORREF colour, bool hollow = false, bool fixed = false) {
      auto o = std::make_unique<GdiObject>();
      o->kind = kind;
      // DeleteObject tests this mark to report success without freeing anything.
      o->stock = true;
      o->colour = colour;
      o->hollow = hollow;
      o->fixedPitch = fixed;
      return o;
    };
    using K = GdiObject::Kind;
    s[WHITE_BRUSH] = make(K::Brush, RGB(255, 255, 255));
    s[LTGRAY_BRUSH] = make(K::Brush, RGB(192, 192, 192));
    s[GRAY_BRUSH] = make(K::Brush, RGB(128, 128, 128));
    s[DKGRAY_BRUSH] = make(K::Brush, RGB(64, 64, 64));
    s[BLACK_BRUSH] = make(K::Brush, RGB(0, 0, 0));
    s[NULL_BRUSH] = make(K::Brush, 0, true);
    s[WHITE_PEN] = make(K::Pen, RGB(255, 255, 255));
    s[BLACK_PEN] = make(K::Pen, RGB(0, 0, 0));
    s[NULL_PEN] = make(K::Pen, 0, true);
    s[OEM_FIXED_FONT] = make(K::Font, 0, false, true);
    s[ANSI_FIXED_FONT] = make(K::Font, 0, false, true);
    s[ANSI_VAR_FONT] = make(K::Font, 0);
    s[SYSTEM_FONT] = make(K::Font, 0);
    s[SYSTEM_FIXED_FONT] = make(K::Font, 0, false, true);
    return s;
  }();
  // Any int may come in through GetStockObject, so the range is checked before the index becomes
  // unsigned.
  if (index < 0 || index >= int(stock.size())) return nullptr;
  return stock[std::size_t(index)].get();
}

// The bitmap a new memory context starts with: one black pixel.
GdiObject* DefaultBitmap() {
  // One object shared by the memory contexts as their first bitmap. It is marked as stock because
  // a program gets it back from SelectObject and may pass it to DeleteObject.
  static GdiObject bitmap = [] {
    GdiObject b;
    b.kind = GdiObject::Kind::Bitmap;
    b.stock = true;
    b.pixels.Resize(1, 1, 0xFF000000);
    return b;
  }();
  return &bitmap;
}

// Compares addresses only, so it may be asked about a handle whose object is already gone.
bool IsStockObject(const GdiObject* o) {
  if (o == DefaultBitmap()) return true;
  for (int i = 0; i <= SYSTEM_FIXED_FONT; ++i) {
    // The first test keeps a null `o` from matching an unused index.
    if (Stock(i) && Stock(i) == o) return true;
  }
  return false;
}

// Where a context draws, and the rectangle of that picture it may touch.
struct Target {
  // Null when there is nothing to draw into. Callers test this before they look at `clip`, which
  // is set only together with it.
  Pixels* pixels = nullptr;
  RECT clip;
  Window* window = nullptr;  // set when the picture is a window's backing image
};

// Turns a context into a picture and its limits. A memory context may touch its whole bitmap; a
// window context is held to its own clip, cut again to the present size of the backing image,
// which may have changed since the context was made.
Target TargetOf(DeviceContext* dc) {
  Target t;
  if (!dc) return t;
  if (dc->kind == DeviceContext::Kind::Memory) {
    if (!dc->bitmap) return t;
    t.pixels = &dc->bitmap->pixels;
    t.clip = RECT{0, 0, t.pixels->width, t.pixels->height};
    return t;
  }
  Window* w = FromHandle(dc->window);
  if (!w) return t;
  t.pixels = &w->backing;
  t.window = w;
  t.clip = Intersect(dc->clip, RECT{0, 0, w->backing.width, w->backing.height});
  return t;
}

// Records a drawing operation into a window and has the window show it. The pixels it drew
// become squares of the screen picture, unless the operation drew that itself (`squares` false).
void Drawn(const Target& t, long platform::PaintCounts::*counter, const RECT& area,
           bool squares = true) {
  // Drawing into a memory bitmap is neither counted nor shown, and neither is an operation that
  // was clipped away entirely.
  if (!t.window || IsEmpty(area)) return;
  auto& counts = Drawing().counts;
  ++(counts.*counter);
  // Counts the bounding area given by the caller, already clipped: a 16 by 16 block adds 256.
  counts.pixels += long(area.right - area.left) * long(area.bottom - area.top);
  // The screen picture is brought up to date before the window is told to show the area, so that
  // what is shown includes this drawing.
  if (squares) RefreshFine(t.window, area);
  ShowBacking(t.window, &area);
}

// A fill of the whole picture, or of a flat picture with its own colour, keeps no pixels.
void Fill(Pixels& p, const RECT& r, std::uint32_t colour) {
  if (IsEmpty(r)) return;
  if (r.left <= 0 && r.top <= 0 && r.right >= p.width && r.bottom >= p.height) {
    p.MakeFlat(colour);
    return;
  }
  if (p.IsFlat() && p.flat == colour) return;
  // No bounds check happens here: `r` must already lie within the picture, which callers ensure by
  // intersecting with the target's clip.
  for (int y = r.top; y < r.bottom; ++y) std::fill(p.Row(y) + r.left, p.Row(y) + r.right, colour);
}

// Fills a rectangle of the target (already clipped) by the raster operation; false for an
// operation that needs a source or that the layer does not know.
bool FillByOperation(DeviceContext* dc, const Target& t, const RECT& r, DWORD rop) {
  switch (rop) {
    case BLACKNESS: Fill(*t.pixels, r, 0xFF000000); return true;
    case WHITENESS: Fill(*t.pixels, r, 0xFFFFFFFF); return true;
    case PATCOPY:
      // A hollow brush leaves the pixels alone but still counts as a known operation, so the
      // caller reports success.
      if (dc->brush && !dc->brush->hollow) Fill(*t.pixels, r, ToPixel(dc->brush->colour));
      return true;
    default: return false;
  }
}

// Of the selected font only its fixed pitch matters; a missing context or font gives the
// proportional one.
QFont FontOf(const DeviceContext* dc) { return SystemFont(dc && dc->font && dc->font->fixedPitch); }

QString TextOf(const char* text, int count) {
  if (!text) return {};
  // A negative count means the text ends at its zero byte. Otherwise exactly `count` bytes are
  // read, without looking for an end; they are bytes of UTF-8, so a letter such as an accented one
  // takes more than one.
  int length = count < 0 ? int(std::strlen(text)) : count;
  return QString::fromUtf8(text, length);
}

// The one way to change a context's slot, since it keeps `selections` equal to the number of slots
// that hold the object. Null empties the slot; selecting the object already there lowers and
// raises the count, leaving it unchanged.
void Select(GdiObject*& slot, GdiObject* object) {
  if (slot) --slot->selections;
  slot = object;
  if (slot) ++slot->selections;
}

// Clips pixel by pixel, and grows `touched` only by pixels really written, so a line that lies
// wholly outside leaves it empty and Drawn does nothing.
void PutPixel(const Target& t, int x, int y, std::uint32_t colour, RECT& touched) {
  if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return;
  t.pixels->Row(y)[x] = colour;
  touched = Union(touched, RECT{x, y, x + 1, y + 1});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared with the painting unit
// ---------------------------------------------------------------------------------------------

HDC NewDeviceContext(DeviceContext::Kind kind, Window* window, const RECT& clip) {
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = kind;
  dc->window = window;
  dc->clip = clip;
  // The defaults go through Select as well, because FreeDeviceContext lowers the count of whatever
  // each slot holds.
  Select(dc->brush, Stock(WHITE_BRUSH));
  Select(dc->pen, Stock(BLACK_PEN));
  Select(dc->font, Stock(SYSTEM_FONT));
  // Only memory contexts have a bitmap; a window context draws into the window's backing image.
  if (kind == DeviceContext::Kind::Memory) Select(dc->bitmap, DefaultBitmap());
  // Taken before the move, after which `dc` no longer points to the context.
  HDC handle = dc.get();
  Drawing().contexts.emplace(handle, std::move(dc));
  return handle;
}

void FreeDeviceContext(HDC hdc) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc) return;
  // Emptying the slots must come before the erase: otherwise the counts of these objects would
  // stay raised and DeleteObject would refuse them from then on.
  Select(dc->brush, nullptr);
  Select(dc->pen, nullptr);
  Select(dc->font, nullptr);
  Select(dc->bitmap, nullptr);
  Drawing().contexts.erase(dc);
}

// Gives null for a null, unknown or already freed handle, which is how the drawing calls notice
// one.
DeviceContext* ContextFromHandle(HDC hdc) {
  auto& contexts = Drawing().contexts;
  auto it = contexts.find(hdc);
  return it == contexts.end() ? nullptr : it->second.get();
}

GdiObject* ObjectFromHandle(HGDIOBJ object) {
  if (!object) return nullptr;
  // Stock objects are not in the map and so have to be recognised first.
  if (IsStockObject(object)) return object;
  auto& objects = Drawing().objects;
  auto it = objects.find(object);
  return it == objects.end() ? nullptr : it->second.get();
}

// Takes over the pixels; the bitmap lives until DeleteObject is called on the returned handle.
HBITMAP NewBitmap(Pixels pixels) {
  auto o = std::make_unique<GdiObject>();
  o->kind = GdiObject::Kind::Bitmap;
  o->pixels = std::move(pixels);
  HBITMAP handle = o.get();
  Drawing().objects.emplace(handle, std::move(o));
  return handle;
}

// False for a hollow brush too, since it has no colour to paint with. `colour` may be null when
// only the answer matters, and is left untouched on failure.
bool BrushColour(HBRUSH brush, COLORREF* colour) {
  GdiObject* o = ObjectFromHandle(brush);
  if (!o || o->kind != GdiObject::Kind::Brush || o->hollow) return false;
  if (colour) *colour = o->colour;
  return true;
}

QFont SystemFont(bool fixed) {
  // Qt needs its application object before fonts can be used, and this may be the first call that
  // needs one.
  EnsureApplication();
  QFont font(fixed ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kSystemFontPixels);
  // Guides Qt's choice of a substitute where the named family is not installed.
  font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
  return font;
}

// The width unit is the mean width of the 52 letters, rounded, as dialog units have always been
// measured: the font's own average character width is narrower than its letters, and texts
// of the templates would not fit their controls.
POINT DialogBaseUnits() {
  QFontMetrics metrics(SystemFont(false));
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing by 26 gives twice the mean width, and adding 1 before halving rounds it: 390 for all
  // letters gives 15, then 16 / 2 = 8 for a mean of 7.5.
  return POINT{(letters / 26 + 1) / 2, metrics.height()};
}

platform::PaintCounts& MutableCounts() { return Drawing().counts; }

void Pixels::Resize(int newWidth, int newHeight, std::uint32_t fill) {
  // Negative sizes count as 0, which also keeps the conversion to std::size_t below from producing
  // huge values.
  newWidth = std::max(0, newWidth);
  newHeight = std::max(0, newHeight);
  // A flat picture stays flat where the kept part and the added part are of one colour.
  const bool grows = newWidth > width || newHeight > height;
  // Growing a flat black 10 by 10 picture to 20 by 10 stays flat with a black fill. With a white
  // fill it needs 200 stored pixels, the left ten of each row black.
  if (IsFlat() && !KeepsEveryPicture() && (!grows || fill == flat || width == 0 || height == 0)) {
    // An empty picture has no pixels to keep, so it simply takes the colour of the fill.
    if (width == 0 || height == 0) flat = fill;
    width = newWidth;
    height = newHeight;
    flatRow_.clear();
    return;
  }
  // Everything starts as `fill`, then the part common to both sizes is copied over it from the top
  // left corner; what lies beyond the new size is lost.
  std::vector<std::uint32_t> resized(std::size_t(newWidth) * std::size_t(newHeight), fill);
  int w = std::min(width, newWidth), h = std::min(height, newHeight);
  // Reading through a const reference picks the const Row, as only reading is wanted here.
  const Pixels& self = *this;
  for (int y = 0; y < h; ++y)
    std::copy(self.Row(y), self.Row(y) + w,
              resized.data() + std::size_t(y) * std::size_t(newWidth));
  data = std::move(resized);
  width = newWidth;
  height = newHeight;
  flatRow_.clear();
}

void Pixels::MakeFlat(std::uint32_t colour) {
  flat = colour;
  flatRow_.clear();
  if (KeepsEveryPicture()) {
    // Recolours pixels that are already stored; where none are, this does nothing and Materialise
    // creates them from `flat`.
    std::fill(data.begin(), data.end(), colour);
    Materialise();
    return;
  }
  std::vector<std::uint32_t>().swap(data);  // frees the pixels
}

void Pixels::Materialise() {
  // An empty picture has no pixels to store and is left as it is.
  if (!IsFlat() || width == 0 || height == 0) return;
  data.assign(std::size_t(width) * std::size_t(height), flat);
  // Frees the cached row, which is of no use once real pixels exist.
  std::vector<std::uint32_t>().swap(flatRow_);
}

const std::uint32_t* Pixels::FlatRow() const {
  // One row serves every y of a flat picture. All its values are equal, so comparing the first
  // with `flat` is enough to see that the colour changed. The pointer holds only until the size or
  // the colour changes.
  if (flatRow_.size() != std::size_t(width) || (width > 0 && flatRow_.front() != flat))
    flatRow_.assign(std::size_t(width), flat);
  return flatRow_.data();
}

// Right and bottom are exclusive, so equal edges mean no pixels; reversed edges count as empty
// too.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Any empty result becomes the zero rectangle, so callers never meet a negative width or height.
  return IsEmpty(r) ? RECT{} : r;
}

RECT Union(const RECT& a, const RECT& b) {
  // An empty rectangle adds nothing. Callers can therefore start from RECT{} without the point 0,
  // 0 being drawn into the result.
  if (IsEmpty(a)) return IsEmpty(b) ? RECT{} : b;
  if (IsEmpty(b)) return a;
  // The bounding box, which may hold pixels that neither rectangle covers.
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT Offset(const RECT& r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace platform

using namespace platform;

// ---------------------------------------------------------------------------------------------
// Contexts and objects
// ---------------------------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC) {
  // The clip is left empty because TargetOf takes a memory context's limits from its bitmap.
  return NewDeviceContext(DeviceContext::Kind::Memory, nullptr, RECT{});
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = ContextFromHandle(hdc);
  // Window contexts are refused here; this call ends only what CreateCompatibleDC began.
  if (!dc || dc->kind != DeviceContext::Kind::Memory) return FALSE;
  FreeDeviceContext(hdc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = ContextFromHandle(hdc);
  GdiObject* o = ObjectFromHandle(object);
  if (!dc || !o) return nullptr;
  GdiObject** slot = nullptr;
  switch (o->kind) {
    case GdiObject::Kind::Brush: slot = &dc->brush; break;
    case GdiObject::Kind::Pen: slot = &dc->pen; break;
    case GdiObject::Kind::Font: slot = &dc->font; break;
    case GdiObject::Kind::Bitmap:
      // A window context's picture is fixed, so it has no bitmap to exchange.
      if (dc->kind != DeviceContext::Kind::Memory) return nullptr;
      slot = &dc->bitmap;
      break;
  }
  // The previous object is returned so that the caller can select it again, which releases `o` and
  // makes it deletable.
  GdiObject* previous = *slot;
  Select(*slot, o);
  return previous;
}

HGDIOBJ GetStockObject(int index) { return Stock(index); }

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = ObjectFromHandle(object);
  if (!o) return FALSE;
  // Tested before the selection count, so a stock object gives TRUE even while selected.
  if (o->stock) return TRUE;
  if (o->selections > 0) return FALSE;  // still selected into a context
  Drawing().objects.erase(o);
  return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto o = std::make_unique<GdiObject>();
  o->kind = GdiObject::Kind::Brush;
  // Keeps the three colour bytes and drops the top one.
  o->colour = colour & 0xFFFFFF;
  HBRUSH handle = o.get();
  Drawing().objects.emplace(handle, std::move(o));
  return handle;
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  constexpr int kNullPenStyle = 5;
  auto o = std::make_unique<GdiObject>();
  o->kind = GdiObject::Kind::Pen;
  o->colour = colour & 0xFFFFFF;
  // A width of 0 or less still draws one pixel.
  o->width = std::max(1, width);
  // A hollow pen can be selected like any other, but LineTo draws nothing with it and Rectangle
  // leaves out the border.
  o->hollow = style == kNullPenStyle;
  HPEN handle = o.get();
  Drawing().objects.emplace(handle, std::move(o));
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Pixels p;
  // Starting from an empty picture, this stays flat: unless every picture is to be kept, no pixels
  // are stored until something uneven is drawn.
  p.Resize(width, height, 0xFF000000);
  return NewBitmap(std::move(p));
}

// ---------------------------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------------------------

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  DeviceContext* dc = ContextFromHandle(dest);
  Target t = TargetOf(dc);
  if (!t.pixels) return FALSE;
  RECT area = Intersect(RECT{x, y, x + width, y + height}, t.clip);
  // Only SRCCOPY reads the source, so for the fills it may be null.
  if (rop != SRCCOPY) {
    if (!FillByOperation(dc, t, area, rop)) return FALSE;
    Drawn(t, &platform::PaintCounts::bitBlts, area);
    return TRUE;
  }
  Target s = TargetOf(ContextFromHandle(source));
  if (!s.pixels) return FALSE;
  // Only pixels that the source has are copied.
  RECT sourceBounds{0, 0, s.pixels->width, s.pixels->height};
  // The source's bounds are moved to where they land in the destination. With a source 16 wide, sx
  // = 8 and x = 100 they span 92 to 108, so a copy 16 wide keeps only columns 100 to 108.
  area = Intersect(area, Offset(sourceBounds, x - sx, y - sy));
  // Nothing overlaps, which is a success without any drawing.
  if (IsEmpty(area)) return TRUE;
  // A flat source needs no copying, and a fill over the whole destination lets that stay flat as
  // well.
  if (s.pixels->IsFlat()) {
    Fill(*t.pixels, area, s.pixels->flat);
    Drawn(t, &PaintCounts::bitBlts, area);
    return TRUE;
  }
  int w = area.right - area.left;
  // Source and destination may be the same picture: copy through a buffer.
  std::vector<std::uint32_t> rows(std::size_t(w) * std::size_t(area.bottom - area.top));
  for (int row = area.top; row < area.bottom; ++row) {
    // `row` counts in the destination; subtracting y and adding sy gives the source row. Clipping
    // may have moved the left edge, so the column is worked out from area.left and not from x.
    const std::uint32_t* from = std::as_const(*s.pixels).Row(row - y + sy) + (area.left - x + sx);
    std::copy(from, from + w, rows.data() + std::size_t(row - area.top) * std::size_t(w));
  }
  for (int row = area.top; row < area.bottom; ++row) {
    const std::uint32_t* from = rows.data() + std::size_t(row - area.top) * std::size_t(w);
    std::copy(from, from + w, t.pixels->Row(row) + area.left);
  }
  Drawn(t, &platform::PaintCounts::bitBlts, area);
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = ContextFromHandle(hdc);
  Target t = TargetOf(dc);
  if (!t.pixels) return FALSE;
  RECT area = Intersect(RECT{x, y, x + width, y + height}, t.clip);
  // FALSE for SRCCOPY too, as there is no source here.
  if (!FillByOperation(dc, t, area, rop)) return FALSE;
  Drawn(t, &platform::PaintCounts::patBlts, area);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  Target t = TargetOf(ContextFromHandle(hdc));
  GdiObject* b = ObjectFromHandle(brush);
  if (!t.pixels || !rect || !b || b->kind != GdiObject::Kind::Brush) return 0;
  RECT area = Intersect(*rect, t.clip);
  // Paints with the brush passed in, not the one selected into the context. A hollow one changes
  // no pixels but the call still succeeds.
  if (!b->hollow) Fill(*t.pixels, area, ToPixel(b->colour));
  Drawn(t, &platform::PaintCounts::fillRects, area);
  return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = ContextFromHandle(hdc);
  Target t = TargetOf(dc);
  // An empty or reversed rectangle draws nothing and succeeds, as long as the context has a
  // picture.
  if (!t.pixels || right <= left || bottom <= top) return t.pixels ? TRUE : FALSE;
  RECT touched{};
  // With no border the width is 0, and the brush then fills right up to the edges.
  int penWidth = dc->pen && !dc->pen->hollow ? dc->pen->width : 0;
  if (dc->brush && !dc->brush->hollow) {
    // With a pen of width 1, the rectangle 0, 0, 10, 10 is filled from 1 up to 9, and the border
    // takes rows and columns 0 and 9.
    RECT inside = Intersect(
        RECT{left + penWidth, top + penWidth, right - penWidth, bottom - penWidth}, t.clip);
    Fill(*t.pixels, inside, ToPixel(dc->brush->colour));
    touched = inside;
  }
  if (penWidth > 0) {
    std::uint32_t colour = ToPixel(dc->pen->colour);
    // The edges overlap at the corners, which does no harm as they share one colour.
    const RECT edges[] = {{left, top, right, top + penWidth},
                          {left, bottom - penWidth, right, bottom},
                          {left, top, left + penWidth, bottom},
                          {right - penWidth, top, right, bottom}};
    for (const RECT& edge : edges) {
      RECT r = Intersect(edge, t.clip);
      Fill(*t.pixels, r, colour);
      touched = Union(touched, r);
    }
  }
  // Interior and border are reported together, so one call counts as one operation.
  Drawn(t, &platform::PaintCounts::fillRects, touched);
  return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc) return 0;
  POINT previous = dc->position;
  dc->position = POINT{x, y};
  // The old position goes back as two 16-bit halves, x in the low one; -1 becomes 0xFFFF. A result
  // of 0 can mean either the point 0, 0 or an unknown context.
  return MAKELONG(WORD(previous.x), WORD(previous.y));
}

// A line from the current position up to, but not including, the end point.
BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = ContextFromHandle(hdc);
  Target t = TargetOf(dc);
  if (!t.pixels) return FALSE;
  POINT from = dc->position;
  // The position moves before the pen is looked at, so a hollow pen still advances it.
  dc->position = POINT{x, y};
  if (!dc->pen || dc->pen->hollow) return TRUE;
  std::uint32_t colour = ToPixel(dc->pen->colour);
  // Bresenham's algorithm with dy kept negative, so that one error term serves all directions.
  // From 0, 0 to 3, 1 the error starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0) and (2, 1).
  // The line is one pixel wide for any pen width.
  int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
  int stepX = from.x < x ? 1 : -1, stepY = from.y < y ? 1 : -1;
  int error = dx + dy;
  RECT touched{};
  // The test comes before drawing, which leaves out the end point; a line of no length draws
  // nothing.
  for (int px = from.x, py = from.y; px != x || py != y;) {
    PutPixel(t, px, py, colour, touched);
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += stepX;
    }
    if (twice <= dx) {
      error += dx;
      py += stepY;
    }
  }
  Drawn(t, &platform::PaintCounts::fillRects, touched);
  return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Target t = TargetOf(ContextFromHandle(hdc));
  // A point outside the clip has no colour to report, even where the backing image has a pixel
  // there.
  if (!t.pixels || x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom)
    return CLR_INVALID;
  return ToColorref(t.pixels->At(x, y));
}

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->textColour, colour & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->backgroundColour, colour & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = ContextFromHandle(hdc);
  // 0 stands for failure, and an unknown mode leaves the old one in place.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->backgroundMode, mode);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc) return 0;
  return std::exchange(dc->textAlign, align);
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
  DeviceContext* dc = ContextFromHandle(hdc);
  Target t = TargetOf(dc);
  if (!t.pixels || !text) return FALSE;
  QString string = TextOf(text, count);
  QFont font = FontOf(dc);
  QFontMetrics metrics(font);
  int width = metrics.horizontalAdvance(string);
  int left = x;
  // TA_CENTER contains the bit of TA_RIGHT, so the whole value is compared, and before the test
  // for TA_RIGHT. For a text 50 wide at x = 100 the left edge is 75 when centred and 50 when
  // aligned right.
  if ((dc->textAlign & TA_CENTER) == TA_CENTER) {
    left = x - width / 2;
  } else if (dc->textAlign & TA_RIGHT) {
    left = x - width;
  }
  // By default y is the top of the text, while Qt draws from the baseline.
  int baseline = y + metrics.ascent();
  // Compared in full and first for the same reason: TA_BASELINE contains the bit of TA_BOTTOM.
  if ((dc->textAlign & TA_BASELINE) == TA_BASELINE) {
    baseline = y;
  } else if (dc->textAlign & TA_BOTTOM) {
    baseline = y - metrics.descent();
  }
  RECT box{left, baseline - metrics.ascent(), left + width, baseline + metrics.descent()};
  RECT area = Intersect(box, t.clip);
  if (IsEmpty(area) || t.pixels->width == 0) return TRUE;
  // PaintSharp may run this function twice, on the backing image and, scaled, on the screen
  // picture. It must therefore only paint, in logical coordinates, and change nothing else.
  PaintSharp(*t.pixels, t.window, area, [&](QPainter& painter) {
    if (dc->backgroundMode == OPAQUE) {
      painter.fillRect(QRect(box.left, box.top, width, box.bottom - box.top),
                       QColor(ToPixel(dc->backgroundColour)));
    }
    painter.setFont(font);
    painter.setPen(QColor(ToPixel(dc->textColour)));
    painter.drawText(QPoint(left, baseline), string);
  });
  // No squares: refreshing them from the backing image would overwrite the sharp text just drawn
  // into the screen picture.
  Drawn(t, &platform::PaintCounts::textOuts, area, false);
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc || !tm) return FALSE;
  QFont font = FontOf(dc);
  QFontMetrics metrics(font);
  tm->tmHeight = metrics.height();
  tm->tmAscent = metrics.ascent();
  tm->tmDescent = metrics.descent();
  // The part of the height beyond the font's nominal size: 16 - 14 = 2 for a character height of
  // 16.
  tm->tmInternalLeading = std::max(0, metrics.height() - font.pixelSize());
  tm->tmExternalLeading = std::max(0, metrics.leading());
  tm->tmAveCharWidth = metrics.averageCharWidth();
  tm->tmMaxCharWidth = metrics.maxWidth();
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, const char* text, int count) {
  DeviceContext* dc = ContextFromHandle(hdc);
  if (!dc) return 0;
  QFontMetrics metrics(FontOf(dc));
  int width = metrics.horizontalAdvance(TextOf(text, count));
  // Width in the low word, height in the high one: 50 by 16 gives 0x00100032. Each half keeps 16
  // bits, so a width of 65536 or more wraps.
  return MAKELONG(WORD(width), WORD(metrics.height()));
}
