// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_fixture.h"

#include <algorithm>

#include "base/game_messages.h"
#include "base/window_handles.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "platform/test_hooks/test_hooks.h"
#include "views/view_classes.h"

namespace {

// Builds a fresh set of windows and engine state for each test and keeps what the engine sends to
// the recording windows. SetUp fills the engine's global handles, and TearDown clears them
// together with the figures. RECORDINGWNDPROC appends to this list, which CountOf and Messages
// read, so a posted message shows up only once it has been dispatched. UseField and the value
// setters write through the handles, so they need SetUp to have created the windows first.
std::vector<Recorded> recorded;

LRESULT RECORDINGWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER || message == WM_TIMER) {
    recorded.push_back({window, message, wParam, lParam});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void RegisterTestClasses() {
  // SetUp runs before each test, but the window classes need registering only once in the process.
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASS recording;
  recording.lpfnWndProc = RECORDINGWNDPROC;
  recording.cbWndExtra = 4;  // words 0 and 2: W and H, as the field window has them
  recording.hbrBackground = GetStockObject(WHITE_BRUSH);
  recording.lpszClassName = "EngineRecorder";
  RegisterClass(&recording);
  RegisterViewClasses(nullptr);
}

HWND MakeChild(const char* className, HWND parent, int width, int height) {
  return CreateWindow(className, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent, 0,
                      nullptr, nullptr);
}

}  // namespace

std::uint32_t ColumnBits(int width, std::initializer_list<int> columns) {
  std::uint32_t bits = 0;
  // For width 12, columns 5 and 6 give bits 7 and 6, so 0xC0. Column 11 gives bit 1, so bit 0
  // stays clear for columns inside the field.
  for (int v : columns) bits |= std::uint32_t{1} << (width - v);
  return bits;
}

void EngineTest::SetUp() {
  platform_test::Reset();
  RegisterTestClasses();
  recorded.clear();
  UseTestFigures();
  parent_ = CreateWindow("EngineRecorder", "engine test", WS_OVERLAPPED, 0, 0, 640, 480, nullptr, 0,
                         nullptr, nullptr);
  fieldWindow = parent_;
  // Larger than any field's rectangle, so that a scroll beyond it would show.
  playground = MakeChild("EngineRecorder", parent_, 29 * 16 + 32, 22 * 16 + 32);
  nextWindow = MakeChild("EngineRecorder", parent_, 64, 64);
  levelWindow = MakeChild("Values", parent_, 60, 20);
  linesWindow = MakeChild("Values", parent_, 60, 20);
  scoreWindow = MakeChild("Values", parent_, 60, 20);
  shadowBar = nullptr;
  // A piece rests one tick before it lands; a flag left set by the previous test would skip that
  // tick.
  resting = false;
  SeedRandom(1);
  UseField(12, 20);
  SetLevel(1);
}

void EngineTest::TearDown() {
  gameFigures.records.clear();
  gameFigures.count = 0;
  fieldWindow = playground = nextWindow = levelWindow = linesWindow = scoreWindow = nullptr;
  platform_test::Reset();
}

void EngineTest::UseField(int width, int height) {
  playfield.width = static_cast<std::uint16_t>(width);
  playfield.height = static_cast<std::uint16_t>(height);
  SetWindowWord(fieldWindow, 0, playfield.width);
  SetWindowWord(fieldWindow, 2, playfield.height);
  // An empty row still holds its wall bits, so the masks for the new width are set before the
  // field is emptied.
  SetWallMasks(playfield.width);
  SetSpawnShift(playfield.width);
  ResetPlayfield();
}

void EngineTest::SetLevel(WORD level) { SendMessage(levelWindow, GM_SETVALUE, level, 0); }
void EngineTest::SetLines(WORD lines) { SendMessage(linesWindow, GM_SETVALUE, lines, 0); }
void EngineTest::SetScore(WORD score) { SendMessage(scoreWindow, GM_SETVALUE, score, 0); }
WORD EngineTest::Level() const { return GetWindowWord(levelWindow, 0); }
WORD EngineTest::Lines() const { return GetWindowWord(linesWindow, 0); }
WORD EngineTest::Score() const { return GetWindowWord(scoreWindow, 0); }

void EngineTest::Spawn(std::uint8_t figure, std::uint8_t turn) {
  // Figures count from 1 here but records from 0, so kBar picks records[0]. A figure of 0 would
  // wrap to 255.
  MakePiece(static_cast<std::uint8_t>(figure - 1), pieceInPlay, turn);
}

void EngineTest::FillRowExcept(int y, std::vector<int> gaps, std::uint16_t colour) {
  for (int v = 0; v < playfield.width; ++v) {
    // A gap is skipped, not cleared, so a block already there stays. With no gaps the whole row is
    // filled.
    if (std::find(gaps.begin(), gaps.end(), v) == gaps.end()) SetBlock(v, y, colour);
  }
}

int EngineTest::CountOf(UINT message) const {
  int count = 0;
  for (const Recorded& r : recorded) count += r.message == message ? 1 : 0;
  return count;
}

std::vector<Recorded>& EngineTest::Messages() const { return recorded; }
