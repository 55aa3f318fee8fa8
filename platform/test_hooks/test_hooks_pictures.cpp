// SPDX-License-Identifier: GPL-3.0-or-later
// Test hooks of flat pictures: what the screen shows of a window, and what the window keeps.
#include <QImage>
#include <QWidget>

#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"

namespace platform_test {

std::vector<std::uint32_t> ShownClientPixels(HWND hwnd, int scale) {
  platform::Window* w = platform::FromHandle(hwnd);
  if (!w || !w->client || scale < 1) return {};
  QImage image(w->client->size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::magenta);
  // A control that Qt draws is drawn with its own parts (a list's entries are a part of it).
  const QWidget::RenderFlags parts = w->hosted
                                         ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                                         : QWidget::RenderFlags(QWidget::DrawWindowBackground);
  w->client->render(&image, QPoint(), QRegion(), parts);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    pixels.insert(pixels.end(), row, row + image.width());
  }
  return pixels;
}

long PictureBytes(HWND hwnd) {
  platform::Window* w = platform::FromHandle(hwnd);
  if (!w) return 0;
  return long((w->backing.data.capacity() + w->fine.data.capacity()) * sizeof(std::uint32_t));
}

void KeepEveryPicture(bool keep) { platform::KeepEveryPicture(keep); }

}  // namespace platform_test
