// Start-up of the layer: the program's arguments, the instance handle, the QApplication created
// on first use, and the reset that gives each test a clean layer.
#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "shell/platform/internal.h"
#include "shell/platform/test_hooks.h"

struct ModuleObject {};

namespace platform {
namespace {

// The QApplication keeps references to argc and argv for its whole life, so they live here.
struct StartState {
  int argc = 0;
  std::vector<char*> argv{nullptr};
  std::vector<std::string> arguments;  // argv[1] onward
  std::unique_ptr<QApplication> application;
  // At exit the QApplication is left to the system: by then the statics of Qt's own libraries
  // (the X11 connection among them) may be gone, and its destructor would use them.
  ~StartState() { (void)application.release(); }
};

StartState& Start() {
  static StartState state;
  return state;
}

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

const auto startTime = std::chrono::steady_clock::now();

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
  QApplication::setQuitOnLastWindowClosed(false);
  void InstallForeignLoopPump();
  InstallForeignLoopPump();
}

void AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

DWORD Now() {
  return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - startTime)
                   .count());
}

// Defined beside the state they clear.
void ResetWindows();
void ResetQueue();
void ResetPainting();
void ResetInput();
void ResetFiles();

}  // namespace platform

HINSTANCE ProgramInstance() {
  static ModuleObject instance;
  return &instance;
}

const std::vector<std::string>& CommandLineArguments() { return platform::Start().arguments; }

namespace platform_test {

void InitForTests(int& argc, char** argv) {
  // Tests never need a display; a caller that wants one sets the platform itself.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartLayer(argc, argv);
  platform::MarkTestRun();  // boxes and dialogs answer from the test's queue (message_box.cpp)
}

void Reset() {
  platform::ResetWindows();
  platform::ResetQueue();
  platform::ResetPainting();
  platform::ResetInput();
  platform::ResetFiles();
  for (const auto& hook : platform::ResetHooks()) hook();
}

}  // namespace platform_test
