// The solver's compact state stands for a whole game. Searched with copies of the whole
// Game stepped by the main loop's own pass, small levels give exactly the states, the
// passes between them and their ends that the solver finds from its records, none merged;
// and every whole game that has a given record goes on exactly as the first one found
// with it, whatever its clock, counters, effects, camera or spent pickups. (Floats keep
// making new states below a pixel, so the searches are compared up to a number of passes.)

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "level/key_choice.hpp"
#include "level/level_search.hpp"
#include "solver_levels.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper {
namespace {

using solver::kChoices;
using solver::KeyChoice;
using solver::KeysOf;
using solver::PassEnd;
using Record = std::string;  // a state's record, byte for byte

// What one pass from a state leads to: its end and, while playing, the next record.
using Outcome = std::pair<PassEnd, Record>;

// The levels after the one searched: none (a pass that ends the level asks for none).
const LevelsInMemory kNoFurtherLevels;

// Passes from the spawn the searches are compared up to.
constexpr int kPasses = 10;

struct Graph {
  std::set<Record> first;                    // the states the spawning pass leads to
  std::map<Record, int> passes;              // per state, the fewest passes to it
  std::map<Record, std::set<Outcome>> next;  // per state fewer passes away, what follows
  int gamesCompared = 0;                     // whole games checked against a first one
};

// The search with whole games: every game that reaches a record is kept until a few of
// them have been stepped, and each must go on as the first did.
class WholeGameSearch {
 public:
  explicit WholeGameSearch(const Game& level) : level_(level), codec_(level) {}

  // From the level's start.
  Graph Run() {
    for (KeyChoice keys : kChoices) {
      Game game = level_;
      App::RunPass(game, kNoFurtherLevels, KeysOf(keys));
      const Outcome outcome = OutcomeOf(level_, game);
      if (outcome.first == PassEnd::playing) {
        graph_.first.insert(outcome.second);
        Queue(outcome.second, game, 1);
      }
    }
    return Finish();
  }

  // From a game in play.
  Graph RunFrom(const Game& game) {
    const Outcome outcome = OutcomeOf(game, game);
    graph_.first.insert(outcome.second);
    Queue(outcome.second, game, 1);
    return Finish();
  }

 private:
  Graph Finish() {
    while (!queue_.empty()) {
      auto [record, game] = std::move(queue_.front());
      queue_.pop_front();
      if (graph_.passes.at(record) < kPasses) Step(record, game);
    }
    return graph_;
  }

  static constexpr int kGamesPerRecord = 3;

  Outcome OutcomeOf(const Game& before, const Game& after) {
    if (after.gamestate == GameState::cleared || after.gamestate == GameState::won)
      return {PassEnd::exit, {}};
    if (after.lives < before.lives || after.gamestate == GameState::gameover)
      return {PassEnd::lifeLost, {}};
    if (after.gamestate != GameState::playing) return {PassEnd::waiting, {}};
    std::vector<std::uint8_t> record(codec_.RecordSize());
    codec_.Capture(after, record.data());
    return {PassEnd::playing, Record(record.begin(), record.end())};
  }

  void Queue(const Record& record, const Game& game, int passes) {
    graph_.passes.emplace(record, passes);
    if (++gamesOf_[record] <= kGamesPerRecord) queue_.emplace_back(record, game);
  }

  void Step(const Record& record, const Game& game) {
    std::set<Outcome> outcomes;
    for (KeyChoice keys : kChoices) {
      Game after = game;
      App::RunPass(after, kNoFurtherLevels, KeysOf(keys));
      const Outcome outcome = OutcomeOf(game, after);
      outcomes.insert(outcome);
      if (outcome.first == PassEnd::playing)
        Queue(outcome.second, after, graph_.passes.at(record) + 1);
    }
    const auto [known, added] = graph_.next.emplace(record, outcomes);
    if (added) return;
    ++graph_.gamesCompared;
    EXPECT_EQ(known->second, outcomes) << "two games with one record went on differently";
  }

  const Game& level_;
  solver::StateCodec codec_;
  Graph graph_;
  std::map<Record, int> gamesOf_;
  std::deque<std::pair<Record, Game>> queue_;
};

// The same from the solver's search of records, none merged, breadth first: from the
// level's start, or from `record`.
Graph SolverGraph(const Game& level, const Record& record) {
  auto search = record.empty() ? solver::LevelSearch(level, solver::StateKeys::Exact())
                               : solver::LevelSearch(
                                     level, reinterpret_cast<const std::uint8_t*>(record.data()),
                                     solver::StateKeys::Exact(), false);
  solver::SearchLimits limits;
  limits.maxStates = 400000;
  search.Run(limits);
  const auto& states = search.States();
  auto recordOf = [&](solver::StateId id) {
    return Record(reinterpret_cast<const char*>(states.Record(id)), states.RecordSize());
  };
  Graph graph;
  for (const auto& [to, keys] : search.Spawns().at(0).next) graph.first.insert(recordOf(to));
  if (!record.empty()) graph.first.insert(recordOf(0));
  std::vector<int> passes(states.Size());
  for (solver::StateId id = 0; id < states.Size(); ++id) {
    const solver::Arrival& by = search.ArrivalOf(id);
    passes[id] = by.FromSpawn() ? 1 : passes[by.from] + 1;
    if (passes[id] > kPasses) break;
    graph.passes.emplace(recordOf(id), passes[id]);
    if (passes[id] == kPasses) continue;
    EXPECT_LT(id, search.Expanded()) << "the search stopped too soon for the comparison";
    std::set<Outcome>& outcomes = graph.next[recordOf(id)];
    for (solver::StateId to : search.Next(id)) outcomes.insert({PassEnd::playing, recordOf(to)});
    if (search.Ends(id) & solver::kEndsAtExit) outcomes.insert({PassEnd::exit, {}});
    if (search.Ends(id) & solver::kEndsLifeLost) outcomes.insert({PassEnd::lifeLost, {}});
  }
  return graph;
}

struct SmallLevel {
  const char* name;
  std::vector<std::string> rows;
  int autoonOfLayer1 = 0;
  std::vector<Keys> before;  // passes played before the searches begin
};

// Small enough for whole games: a ledge, a coin, an extra life and the exit; spikes; a
// low tunnel that only a slide passes; a timed gate opened by a floor switch.
const std::vector<SmallLevel> kLevels{
    {"ledge and exit",
     {"##########", "#........#", "#.S...o..#", "#.....####", "#..+.....#", "#.......E#",
      "##########"},
     0,
     {}},
    {"spikes",
     {"#########", "#.......#", "#.S.....#", "#....o..#", "##^^#####", "#########"},
     0,
     {}},
    {"low tunnel",
     {"##########", "#........#", "#S.......#", "#####....#", "#o.......#", "##########"},
     0,
     {}},
    // The searches begin as the gate (layer 1, back 20 steps after its switch) is about
    // to come back, and reach past it.
    {"timed gate",
     {"##########", "#........#", "#S....1.E#", "#..xx.1..#", "##########"},
     1,
     {{.right = true}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
};

class SolverAbstraction : public testing::TestWithParam<SmallLevel> {};

TEST_P(SolverAbstraction, RecordsStandForWholeGames) {
  const Game level = test::SolverGame(GetParam().rows, GetParam().autoonOfLayer1);
  Game played = level;
  for (const Keys& keys : GetParam().before) App::RunPass(played, kNoFurtherLevels, keys);
  ASSERT_EQ(played.gamestate, GetParam().before.empty() ? GameState::ready : GameState::playing);
  Record record;
  if (!GetParam().before.empty()) {
    std::vector<std::uint8_t> bytes(solver::StateCodec(level).RecordSize());
    solver::StateCodec(level).Capture(played, bytes.data());
    record.assign(bytes.begin(), bytes.end());
  }
  const Graph whole =
      record.empty() ? WholeGameSearch(level).Run() : WholeGameSearch(level).RunFrom(played);
  const Graph solver = SolverGraph(level, record);
  EXPECT_GT(whole.gamesCompared, 0);
  EXPECT_EQ(whole.first, solver.first);
  EXPECT_EQ(whole.passes.size(), solver.passes.size());
  EXPECT_TRUE(whole.passes == solver.passes) << "the searches found different states";
  EXPECT_TRUE(whole.next == solver.next) << "the searches found different passes";
}

INSTANTIATE_TEST_SUITE_P(SmallLevels, SolverAbstraction, testing::ValuesIn(kLevels),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// The clock acts on the rules only through a slide's age: the role of every frame a map
// tile can show (solid, kind, live) stays the same through its whole animation.
TEST(SolverAbstraction, NoTileActsByTheClock) {
  for (int tile = 0; tile < Tiles::count; ++tile) {
    for (bool on : {false, true}) {
      for (bool visible : {false, true}) {
        auto role = [&](std::int64_t elapsed) {
          const int frame = FrameOf(tile, on, visible, elapsed);
          const FrameInfo info = frame < 0 ? FrameInfo{} : FrameInfoOf(frame);
          const bool acts = info.kind != TileKind::effect && info.kind != TileKind::scenery &&
                            info.kind != TileKind::frameZero && info.kind != TileKind::start;
          return std::make_tuple(frame >= 0 && info.solid, acts ? info.kind : TileKind::scenery,
                                 acts && info.live);
        };
        for (std::int64_t elapsed = 1; elapsed < 200; ++elapsed)
          EXPECT_EQ(role(elapsed), role(0)) << "tile " << tile << " at " << elapsed;
      }
    }
  }
}

}  // namespace
}  // namespace scamper
