// SPDX-License-Identifier: GPL-3.0-or-later
// The screen pictures of windows where the screen has several device pixels per pixel: squares
// of the backing image's pixels, with text drawn at the screen's own resolution.
//
// Only a window that text was drawn into keeps such a picture: everywhere else the squares are
// what the client widget shows by scaling the backing image without smoothing, pixel for pixel
// the same. A drawing over the whole backing image drops the picture again.
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "platform/internal.h"

namespace platform {
namespace {

bool keepEveryPicture = false;

bool Covers(const RECT& area, const Pixels& p) {
  return area.left <= 0 && area.top <= 0 && area.right >= p.width && area.bottom >= p.height;
}

// Each pixel of `area` of the backing image as a scale by scale square of `fine`.
void Squares(const Pixels& backing, Pixels& fine, const RECT& area, int scale) {
  const RECT r = Intersect(area, RECT{0, 0, backing.width, backing.height});
  if (IsEmpty(r)) return;
  if (backing.IsFlat() && fine.IsFlat() && (fine.flat == backing.flat || Covers(r, backing))) {
    fine.MakeFlat(backing.flat);
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* from = backing.Row(y);
    std::uint32_t* first = fine.Row(y * scale);
    for (int x = r.left; x < r.right; ++x) std::fill_n(first + x * scale, scale, from[x]);
    const std::size_t width = std::size_t(r.right - r.left) * std::size_t(scale);
    for (int k = 1; k < scale; ++k)
      std::copy_n(first + r.left * scale, width, fine.Row(y * scale + k) + r.left * scale);
  }
}

void DropFine(Window* w) {
  w->fine = Pixels{};
  w->fineScale = 0;
}

// The window's screen picture, made as squares of the backing image when `make`.
Pixels* Fine(Window* w, bool make) {
  const int scale = ScreenScale();
  if (!w || w->hosted || scale < 2) return nullptr;
  Pixels& fine = w->fine;
  const Pixels& backing = w->backing;
  if (w->fineScale != scale) {
    if (!make && !keepEveryPicture) return nullptr;
    fine = Pixels{};
    w->fineScale = scale;
  }
  if (fine.width != backing.width * scale || fine.height != backing.height * scale) {
    // What a resize kept stays as it was shown; what it added becomes squares.
    const int keptWidth = std::min(fine.width / scale, backing.width);
    const int keptHeight = std::min(fine.height / scale, backing.height);
    fine.Resize(backing.width * scale, backing.height * scale, backing.flat);
    Squares(backing, fine, RECT{keptWidth, 0, backing.width, backing.height}, scale);
    Squares(backing, fine, RECT{0, keptHeight, keptWidth, backing.height}, scale);
  }
  return &fine;
}

}  // namespace

bool KeepsEveryPicture() { return keepEveryPicture; }

void KeepEveryPicture(bool keep) { keepEveryPicture = keep; }

QImage ImageOf(Pixels& p) {
  p.Materialise();
  return QImage(reinterpret_cast<uchar*>(p.data.data()), p.width, p.height, p.width * 4,
                QImage::Format_RGB32);
}

Pixels* FineImage(Window* w) { return Fine(w, false); }

void RefreshFine(Window* w, const RECT& area) {
  Pixels* fine = FineImage(w);
  if (!fine) return;
  if (Covers(area, w->backing) && !keepEveryPicture) {
    DropFine(w);
    return;
  }
  Squares(w->backing, *fine, area, ScreenScale());
}

void ScrollFine(Window* w, const RECT& moved, int dx, int dy) {
  Pixels* fine = FineImage(w);
  if (!fine || IsEmpty(moved)) return;
  const int scale = ScreenScale();
  const int width = (moved.right - moved.left) * scale;
  const int height = (moved.bottom - moved.top) * scale;
  // Source and destination overlap: copy through a buffer.
  std::vector<std::uint32_t> rows(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from =
        std::as_const(*fine).Row((moved.top - dy) * scale + y) + (moved.left - dx) * scale;
    std::copy_n(from, width, rows.data() + std::size_t(y) * std::size_t(width));
  }
  for (int y = 0; y < height; ++y) {
    std::copy_n(rows.data() + std::size_t(y) * std::size_t(width), width,
                fine->Row(moved.top * scale + y) + moved.left * scale);
  }
}

void PaintSharp(Pixels& pixels, Window* w, const RECT& clip,
                const std::function<void(QPainter&)>& paint) {
  if (IsEmpty(clip) || pixels.width == 0) return;
  const QRect area(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  // The screen picture is made before the text goes into the backing image: it holds the
  // squares of what lay under the text, and the text at the full resolution over them.
  Pixels* fine = w && &pixels == &w->backing ? Fine(w, true) : nullptr;
  {
    QImage image = ImageOf(pixels);
    QPainter painter(&image);
    painter.setClipRect(area);
    paint(painter);
  }
  if (fine) {
    QImage image = ImageOf(*fine);
    QPainter painter(&image);
    painter.scale(ScreenScale(), ScreenScale());
    painter.setClipRect(area);
    paint(painter);
  }
}

}  // namespace platform
