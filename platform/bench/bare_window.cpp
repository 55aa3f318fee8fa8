// SPDX-License-Identifier: GPL-3.0-or-later
// The bare floor: a Qt window of the size given (the game's main window) shown from main, the
// least any Qt Widgets program does to show a window (bench/program-figures.sh).
// Usage: bare_window [WIDTH HEIGHT]   (default 768 576)
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(argc > 2 ? std::atoi(argv[1]) : 768, argc > 2 ? std::atoi(argv[2]) : 576);
  window.show();
  return application.exec();
}
