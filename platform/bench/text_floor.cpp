// SPDX-License-Identifier: GPL-3.0-or-later
// The text floor: the least a Qt Widgets program that shows text does to show its window, a
// bare window with a menu bar of four menus and one label, of the size given (the game's main
// window). Program start-up and memory are measured against it (bench/program-figures.sh).
// Usage: text_floor [WIDTH HEIGHT]   (default 768 576)
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int width = argc > 2 ? std::atoi(argv[1]) : 768;
  const int height = argc > 2 ? std::atoi(argv[2]) : 576;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Text floor"));
  auto* bar = new QMenuBar(&window);
  for (const char* title : {"&Game", "&View", "&Edit", "&Options"}) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(title));
    menu->addAction(QStringLiteral("&Start\tF2"));
    menu->addAction(QStringLiteral("S&top\tShift-F2"));
  }
  auto* label = new QLabel(QStringLiteral("Playground"), &window);
  const int barHeight = bar->sizeHint().height();
  bar->setGeometry(0, 0, width, barHeight);
  label->move(8, barHeight + 8);
  window.resize(width, height);
  window.show();
  return application.exec();
}
