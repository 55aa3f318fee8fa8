// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the layer: the program's arguments, the instance handle, the QApplication created
// on first use, and the reset that gives each test a clean layer.
#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/internal.h"
#include "platform/test_hooks/test_seams.h"

struct ModuleObject {};

namespace platform {
namespace {

// The QApplication keeps references to argc and argv for its whole life, so they live here.
struct StartState {
  int argc = 0;
  std::vector<char*> argv{nullptr};
  std::vector<std::string> arguments;  // argv[1] onward
  std::unique_ptr<QApplication> application;
  // The font configuration's set-up (reading its files and caches), the largest single piece of
  // a start and needed first when a menu bar measures its texts, runs here beside the making of
  // the QApplication and its connection to the display; EnsureApplication waits for it.
  std::thread fontSetUp;
  // At exit the QApplication is left to the system: by then the statics of Qt's own libraries
  // (the X11 connection among them) may be gone, and its destructor would use them.
  ~StartState() {
    if (fontSetUp.joinable()) fontSetUp.join();
    (void)application.release();
  }
};

StartState& Start() {
  static StartState state;
  return state;
}

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

const auto startTime = Clock::now();

// The layer's clock: the system's, or where a test stopped it.
std::optional<Clock::time_point> stoppedClock;

constexpr int kMaxZoom = 4;

// The screen scale a test set (0: the screen's own).
int scaleForTests = 0;

// The desktop entry's name (SetDesktopId); empty: Qt's default, the program file's name.
std::string desktopId;

// Qt gives the desktop file's name as the Wayland app id, and the application's name as the
// class of X11's WM_CLASS (its instance stays the program file's name).
void ApplyDesktopId() {
  if (desktopId.empty() || !QCoreApplication::instance()) return;
  const QString id = QString::fromStdString(desktopId);
  QGuiApplication::setDesktopFileName(id);
  QCoreApplication::setApplicationName(id);
}

}  // namespace

void StartLayer(int& argc, char** argv) {
  StartState& s = Start();
  // A running QApplication holds on to the argument vector it was made with.
  if (!s.application) {
    s.argc = argc;
    s.argv.assign(argv, argv + argc);
    s.argv.push_back(nullptr);
  }
  s.arguments.clear();
  for (int i = 1; i < argc; ++i) s.arguments.emplace_back(argv[i]);
}

void EnsureApplication() {
  StartState& s = Start();
  if (s.application || QCoreApplication::instance()) return;
  if (s.argc == 0) {
    static char name[] = "tumbix";
    s.argc = 1;
    s.argv = {name, nullptr};
  }
  s.application = std::make_unique<QApplication>(s.argc, s.argv.data());
  if (s.fontSetUp.joinable()) s.fontSetUp.join();
  QApplication::setQuitOnLastWindowClosed(false);
  InstallMenuBarStyle();
  ApplyDesktopId();
  void InstallForeignLoopPump();
  InstallForeignLoopPump();
}

void StartFontSetUp() {
  StartState& s = Start();
  // With one processor the thread would only take turns with the QApplication's making.
  if (s.application || QCoreApplication::instance() || s.fontSetUp.joinable() ||
      std::thread::hardware_concurrency() < 2)
    return;
  s.fontSetUp = std::thread([] { FcInit(); });
}

void AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

Clock::time_point ClockNow() { return stoppedClock ? *stoppedClock : Clock::now(); }

bool ClockStopped() { return stoppedClock.has_value(); }

void MoveStoppedClock(Clock::time_point to) {
  if (stoppedClock && to > *stoppedClock) stoppedClock = to;
}

DWORD Now() {
  return DWORD(
      std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow() - startTime).count());
}

int ScreenScale() {
  if (scaleForTests > 0) return scaleForTests;
  static const int scale = [] {
    EnsureApplication();
    return std::max(1, int(std::lround(qApp->devicePixelRatio())));
  }();
  return scale;
}

void StopClock() {
  if (!stoppedClock) stoppedClock = Clock::now();
}

void SetScreenScale(int scale) { scaleForTests = std::max(0, scale); }

// Defined beside the state they clear.
void ResetWindows();
void ResetQueue();
void ResetPainting();
void ResetInput();

void ResetLayer() {
  stoppedClock.reset();
  scaleForTests = 0;
  ResetWindows();
  ResetQueue();
  ResetPainting();
  ResetInput();
  os::ResetFiles();
  for (const auto& hook : ResetHooks()) hook();
}

}  // namespace platform

HINSTANCE ProgramInstance() {
  static ModuleObject instance;
  return &instance;
}

const std::vector<std::string>& CommandLineArguments() { return platform::Start().arguments; }

void SetDesktopId(const char* id) {
  platform::desktopId = id != nullptr ? id : "";
  platform::ApplyDesktopId();
}

int SetDisplayZoomToFit(int width, int height) {
  if (QCoreApplication::instance() || width <= 0 || height <= 0) return 0;
  // Qt fixes the scale when its application object is made: a first one, made and gone again
  // before the program's own, measures the screen at the desktop's scale.
  QRect area;
  {
    static char name[] = "tumbix";
    static char* arguments[] = {name, nullptr};
    int count = 1;
    const QGuiApplication probe(count, arguments);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      area = screen->availableGeometry();
  }
  int factor = 1;
  while (factor < platform::kMaxZoom && (factor + 1) * width <= area.width() &&
         (factor + 1) * height <= area.height())
    ++factor;
  SetDisplayZoom(factor);
  return factor;
}

BOOL SetDisplayZoom(int factor) {
  if (factor < 1 || factor > platform::kMaxZoom || QCoreApplication::instance()) return FALSE;
  if (factor == 1) return TRUE;
  // Qt multiplies every screen's device-pixel ratio by this factor; a factor the user gave Qt
  // is kept and multiplied in turn.
  double scale = 1.0;
  if (const char* given = std::getenv("QT_SCALE_FACTOR")) {
    char* end = nullptr;
    const double value = std::strtod(given, &end);
    if (end != given && value > 0) scale = value;
  }
  setenv("QT_SCALE_FACTOR", std::to_string(scale * factor).c_str(), 1);
  return TRUE;
}
