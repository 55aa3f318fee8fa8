// SPDX-License-Identifier: GPL-3.0-or-later
// What a move of the piece costs the views: erasing its old blocks and painting the new ones in
// the playground, with and without the shadow bar that follows it.
#include <benchmark/benchmark.h>

#include "base/game_messages.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "platform/test_hooks/test_hooks.h"
#include "views/block_painters.h"
#include "views/shadow_bar.h"
#include "views/view_classes.h"

namespace {

const char* const kBlockXpm[] = {
    "16 16 2 1",        "r c #C00000",      "k c #400000",      "kkkkkkkkkkkkkkkk",
    "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk",
    "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk",
    "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk",
    "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", "kkkkkkkkkkkkkkkk",
};

LRESULT FieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// A 12 by 20 field window with its playground and, when asked, the shadow bar; an S piece
// ready to move.
void MakeField(bool withShadow) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    ResourceTables tables;
    tables.bitmaps = {{"BENCHBLOCK", kBlockXpm}};
    RegisterResources(tables);
    RegisterViewClasses(ProgramInstance());
    WNDCLASS wc;
    wc.lpfnWndProc = FieldProc;
    wc.cbWndExtra = 4;
    wc.hInstance = ProgramInstance();
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "BenchField";
    RegisterClass(&wc);
  }
  platform_test::Reset();
  playfield.width = 12;
  playfield.height = 20;
  SetWallMasks(12);
  ResetPlayfield();
  HWND field = CreateWindow("BenchField", "", WS_POPUP | WS_VISIBLE, 0, 0, 226, 400, nullptr, 0,
                            ProgramInstance(), nullptr);
  playground = CreateWindow("Playground", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 15, 194, 322,
                            field, 0, ProgramInstance(), nullptr);
  shadowBar = withShadow ? CreateWindow("Shadow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 339,
                                        194, kShadowBarHeight, field, 0, ProgramInstance(), nullptr)
                         : nullptr;
  pieceInPlay = FallingPiece{};
  pieceInPlay.bitmap = LoadBitmap(ProgramInstance(), "BENCHBLOCK");
  pieceInPlay.column = 5;
  pieceInPlay.row = 8;
  pieceInPlay.masks = {0, 0x6u << 5, 0xCu << 5, 0};  // an S: box rows 1 and 2
  platform_test::ProcessPending();
  SendMessage(playground, GM_NEWPIECE, 0, 0);
}

// One GM_MOVEPIECE per iteration, the piece stepping left and right in turn.
void MovePiece(benchmark::State& state, bool withShadow) {
  MakeField(withShadow);
  bool left = true;
  for (auto _ : state) {
    for (auto& mask : pieceInPlay.masks) mask = left ? mask << 1 : mask >> 1;
    pieceInPlay.column = static_cast<std::int16_t>(pieceInPlay.column + (left ? -1 : 1));
    left = !left;
    SendMessage(playground, GM_MOVEPIECE, 0, 0);
  }
  platform_test::Reset();
  playground = nullptr;
  shadowBar = nullptr;
}

void BM_MovePiece(benchmark::State& state) { MovePiece(state, false); }
void BM_MovePieceWithShadowBar(benchmark::State& state) { MovePiece(state, true); }

// The erase and paint alone, into the playground's window context.
void BM_EraseAndPaintPiece(benchmark::State& state) {
  MakeField(false);
  HDC dc = GetDC(playground);
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  for (auto _ : state) {
    ErasePiece(dc, pieceInPlay);
    PaintPiece(dc, pieceInPlay);
  }
  ReleaseDC(playground, dc);
  platform_test::Reset();
  playground = nullptr;
}

}  // namespace

BENCHMARK(BM_MovePiece);
BENCHMARK(BM_MovePieceWithShadowBar);
BENCHMARK(BM_EraseAndPaintPiece);
