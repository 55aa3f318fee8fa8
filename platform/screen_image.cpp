// SPDX-License-Identifier: GPL-3.0-or-later
// The whole screen as a picture, for looking at what a person would see (scripts/ui-demo.sh).
// On X11 it is the root window with every window on it; the offscreen platform has no screen
// contents and gives false.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <string>

#include "platform/internal.h"
#include "platform/test_hooks.h"

namespace platform_test {

bool SaveScreenImage(const std::string& pngPath) {
  platform::EnsureApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || QGuiApplication::platformName() == "offscreen") return false;
  const QPixmap picture = screen->grabWindow(0);
  return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace platform_test
