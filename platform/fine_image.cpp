// SPDX-License-Identifier: GPL-3.0-or-later
// The screen pictures of windows where the screen has several device pixels per pixel: squares
// of the backing image's pixels, with text drawn at the screen's own resolution.
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "platform/internal.h"

namespace platform {
namespace {

// Each pixel of `area` of the backing image as a scale by scale square of `fine`.
void Squares(const Pixels& backing, Pixels& fine, const RECT& area, int scale) {
  const RECT r = Intersect(area, RECT{0, 0, backing.width, backing.height});
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* from = backing.Row(y);
    std::uint32_t* first = fine.Row(y * scale);
    for (int x = r.left; x < r.right; ++x) std::fill_n(first + x * scale, scale, from[x]);
    const std::size_t width = std::size_t(r.right - r.left) * std::size_t(scale);
    for (int k = 1; k < scale; ++k)
      std::copy_n(first + r.left * scale, width, fine.Row(y * scale + k) + r.left * scale);
  }
}

}  // namespace

QImage ImageOf(Pixels& p) {
  return QImage(reinterpret_cast<uchar*>(p.data.data()), p.width, p.height, p.width * 4,
                QImage::Format_RGB32);
}

Pixels* FineImage(Window* w) {
  const int scale = ScreenScale();
  if (!w || w->hosted || scale < 2) return nullptr;
  Pixels& fine = w->fine;
  const Pixels& backing = w->backing;
  if (w->fineScale != scale) {
    fine = Pixels{};
    w->fineScale = scale;
  }
  if (fine.width != backing.width * scale || fine.height != backing.height * scale) {
    // What a resize kept stays as it was shown; what it added becomes squares.
    const int keptWidth = std::min(fine.width / scale, backing.width);
    const int keptHeight = std::min(fine.height / scale, backing.height);
    fine.Resize(backing.width * scale, backing.height * scale, 0xFF000000);
    Squares(backing, fine, RECT{keptWidth, 0, backing.width, backing.height}, scale);
    Squares(backing, fine, RECT{0, keptHeight, keptWidth, backing.height}, scale);
  }
  return &fine;
}

void RefreshFine(Window* w, const RECT& area) {
  if (Pixels* fine = FineImage(w)) Squares(w->backing, *fine, area, ScreenScale());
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
    const std::uint32_t* from = fine->Row((moved.top - dy) * scale + y) + (moved.left - dx) * scale;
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
  {
    QImage image = ImageOf(pixels);
    QPainter painter(&image);
    painter.setClipRect(area);
    paint(painter);
  }
  if (Pixels* fine = FineImage(w)) {
    QImage image = ImageOf(*fine);
    QPainter painter(&image);
    painter.scale(ScreenScale(), ScreenScale());
    painter.setClipRect(area);
    paint(painter);
  }
}

}  // namespace platform
