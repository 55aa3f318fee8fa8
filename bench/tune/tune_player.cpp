// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes the computer player's weights on the game's own levels by the cross-entropy method: each
// generation draws a population of weight tables from a normal distribution around the mean,
// plays each in levels games of the shipped set on 12 by 20 (from level 1, looking ahead as the
// Demo does), and moves the mean and the spread to those of the best quarter. A table scores
// the levels its games passed (at most 10 a game) and, among equals, their lines. The games
// use seeds from 1001 on, never the seeds 1 to 10 the benchmark checks the result with.
//
//   build/tumbix_tune [generations (10)] [population (30)] [games (40)]
//
// It starts from the weights in engine/player.h, prints each generation's best and mean, and at
// the end the mean weights in millionths in the order of PlayerWeights. Bounded: some 15 s of
// CPU a generation with the defaults. The table in engine/player.h came from
// `tumbix_tune 10 30 40` started from BCTS's weights (-12.63, 6.60, -9.22, -19.77, -13.08,
// -10.49, -1.61, -24.04): 9.49 levels a game on seeds 1001 to 1040 before, 9.998 after.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/playtest.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"

namespace {

constexpr int kWeights = 8;
using Vector = std::array<double, kWeights>;

PlayerWeights WeightsOf(const Vector& v) {
  const auto m = [](double x) { return static_cast<std::int64_t>(std::llround(x * 1e6)); };
  return PlayerWeights{m(v[0]), m(v[1]), m(v[2]), m(v[3]), m(v[4]), m(v[5]), m(v[6]), m(v[7])};
}

Vector VectorOf(const PlayerWeights& w) {
  return Vector{w.landingHeight * 1e-6,     w.erodedCells * 1e-6,  w.rowTransitions * 1e-6,
                w.columnTransitions * 1e-6, w.holes * 1e-6,        w.wellSums * 1e-6,
                w.holeDepth * 1e-6,         w.rowsWithHoles * 1e-6};
}

double Score(const std::vector<FigureRecord>& figures, const Vector& v, int games) {
  PlaytestOptions options;
  options.level = 1;
  options.pieceLimit = 700;  // enough for the 145 lines of levels 1 to 10
  options.lookahead = true;
  options.weights = WeightsOf(v);
  double score = 0;
  for (int g = 0; g < games; ++g) {
    std::vector<FigureTally> tally;
    const PlaytestGame game =
        PlayPlaytestGame(figures, options, 1001 + static_cast<std::uint32_t>(g), tally);
    score += std::min(game.levelsDone, 10) + static_cast<double>(game.lines) * 1e-4;
  }
  return score / games;
}

}  // namespace

int main(int argc, char** argv) {
  const int generations = argc > 1 ? std::atoi(argv[1]) : 10;
  const int population = argc > 2 ? std::atoi(argv[2]) : 30;
  const int games = argc > 3 ? std::atoi(argv[3]) : 40;
  FigureSet set;
  const std::string path = std::string(TUMBIX_BUILD_DIR) + "/tumbix.fig";
  if (!LoadFigureFile(path.c_str(), false, set)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const std::vector<FigureRecord> figures = set.records;
  std::mt19937_64 random(20261215);
  Vector mean = VectorOf(kPlayerWeights);
  Vector spread{};
  for (int i = 0; i < kWeights; ++i) spread[i] = std::abs(mean[i]) / 2 + 1;
  std::printf("start: %.3f\n", Score(figures, mean, games));
  const int elite = std::max(2, population / 4);
  for (int generation = 1; generation <= generations; ++generation) {
    std::vector<std::pair<double, Vector>> scored;
    for (int p = 0; p < population; ++p) {
      Vector v{};
      for (int i = 0; i < kWeights; ++i) {
        v[i] = std::normal_distribution<double>(mean[i], spread[i])(random);
      }
      scored.emplace_back(Score(figures, v, games), v);
    }
    std::sort(scored.begin(), scored.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < kWeights; ++i) {
      double sum = 0;
      for (int e = 0; e < elite; ++e) sum += scored[e].second[i];
      mean[i] = sum / elite;
      double squares = 0;
      for (int e = 0; e < elite; ++e) {
        squares += (scored[e].second[i] - mean[i]) * (scored[e].second[i] - mean[i]);
      }
      // A little noise keeps the spread from collapsing too early.
      spread[i] = std::sqrt(squares / elite) + 4.0 / generation;
    }
    std::printf("generation %d: best %.3f, mean of the table %.3f\n", generation,
                scored.front().first, Score(figures, mean, games));
    std::fflush(stdout);
  }
  const PlayerWeights w = WeightsOf(mean);
  std::printf("weights: %lld, %lld, %lld, %lld, %lld, %lld, %lld, %lld\n",
              static_cast<long long>(w.landingHeight), static_cast<long long>(w.erodedCells),
              static_cast<long long>(w.rowTransitions), static_cast<long long>(w.columnTransitions),
              static_cast<long long>(w.holes), static_cast<long long>(w.wellSums),
              static_cast<long long>(w.holeDepth), static_cast<long long>(w.rowsWithHoles));
  FreeFigureSet(set);
  return 0;
}
