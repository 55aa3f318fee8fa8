// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: writes the program's icon for the desktop's icon theme (hicolor) at the usual
// sizes. Every size is the icon's own size times or divided by a whole number, scaled without
// smoothing, so that its pixels stay sharp squares.
// Usage: tumbix_icon_export ICON.xpm FOLDER
// writes FOLDER/<n>x<n>/apps/org.tumbix.Tumbix.png, named after the application id, under which
// desktops and software centres look the icon up.
#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tumbix_icon_export ICON.xpm FOLDER\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull() || icon.width() != icon.height()) {
    std::fprintf(stderr, "tumbix_icon_export: %s is not a square picture\n", argv[1]);
    return 1;
  }
  constexpr int kSizes[] = {16, 32, 64, 96, 128, 192, 256};
  for (const int size : kSizes) {
    const bool whole = size % icon.width() == 0 || icon.width() % size == 0;
    if (!whole) continue;
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!QDir().mkpath(folder) ||
        !scaled.save(folder + QStringLiteral("/org.tumbix.Tumbix.png"), "PNG")) {
      std::fprintf(stderr, "tumbix_icon_export: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
