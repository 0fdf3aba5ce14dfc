// The campaign, played through `replay` from a new game: every level with its shipped
// solution (assets/levels/solutions/<level>.keys), one Right press after each cleared
// level to go on. Each solution must reach its exit in its very last pass without
// losing a life, and the last one must win the game. Each level alone must also leave
// every key of its solution a window a person can hit (tools/keywindow), and no
// solution may leave the keys alone for long.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
#include "app/level_list.hpp"
#include "level/level_files.hpp"
#include "level/level_trial.hpp"
#include "level/solution_pace.hpp"
#include "level/timing_window.hpp"
#include "support/run_tool.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

struct Solution {
  std::string level;  // map name without ".dat"
  std::string text;
  long long passes = 0;
};

// What the replay trace says after one pass.
struct PassState {
  long long pass = 0;
  int state = 0;
  int level = 0;
  int lives = 0;
};

struct Trace {
  std::vector<std::string> loads;  // map files, in the order the game loaded them
  std::vector<PassState> passes;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Stem(const std::string& fileName) { return fs::path(fileName).stem().string(); }

// The game's own level order: the maps folder of the built game.
std::vector<std::string> PlayedLevels() {
  std::vector<std::string> levels;
  const auto listed = ListLevelFiles(test::GameDir() + "/maps");
  for (const std::string& file : std::get<std::vector<std::string>>(listed))
    levels.push_back(Stem(file));
  return levels;
}

std::vector<std::string> SolutionFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SOLUTIONS_DIR))
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Reads one level's solution; fails the test (and returns nothing) if it is unusable.
std::optional<Solution> LoadSolution(const std::string& level) {
  const fs::path path = fs::path(SOLUTIONS_DIR) / (level + ".keys");
  if (!fs::exists(path)) {
    ADD_FAILURE() << "level " << level << " has no solution " << path;
    return std::nullopt;
  }
  Solution solution{level, Slurp(path), 0};
  const auto parsed = ParseKeyScript(solution.text, path);
  if (const auto* error = std::get_if<Diagnostic>(&parsed)) {
    ADD_FAILURE() << FormatDiagnostic(*error);
    return std::nullopt;
  }
  for (const ScriptPass& pass : std::get<KeyScript>(parsed)) solution.passes += pass.repeat;
  return solution;
}

Trace ParseTrace(const std::string& out) {
  Trace trace;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("load ", 0) == 0) {
      trace.loads.push_back(Stem(line.substr(5)));
      continue;
    }
    PassState pass;
    int levelCount = 0;
    if (std::sscanf(line.c_str(), "pass %lld clock %*d state %d level %d/%d lives %d", &pass.pass,
                    &pass.state, &pass.level, &levelCount, &pass.lives) == 5) {
      trace.passes.push_back(pass);
    }
  }
  return trace;
}

TEST(Campaign, EveryLevelHasASolutionAndEverySolutionALevel) {
  const std::vector<std::string> levels = PlayedLevels();
  ASSERT_FALSE(levels.empty()) << "no maps in " << test::GameDir() << "/maps";
  for (const std::string& level : levels)
    EXPECT_TRUE(fs::exists(fs::path(SOLUTIONS_DIR) / (level + ".keys")))
        << "level " << level << " has no solution in " << SOLUTIONS_DIR;
  for (const std::string& solution : SolutionFiles())
    EXPECT_NE(std::find(levels.begin(), levels.end(), solution), levels.end())
        << "solution " << solution << ".keys belongs to no level of the game";
}

TEST(Campaign, IsWonFromANewGameWithoutLosingALife) {
  const std::vector<std::string> levels = PlayedLevels();
  ASSERT_FALSE(levels.empty());
  std::vector<Solution> solutions;
  for (const std::string& level : levels) {
    if (auto solution = LoadSolution(level)) solutions.push_back(*solution);
  }
  ASSERT_EQ(solutions.size(), levels.size());

  // Level i's script runs from pass first[i] to first[i] + passes - 1; the Right press
  // that goes on to the next level follows it.
  std::string script;
  std::vector<long long> first;
  long long next = 1;
  for (const Solution& solution : solutions) {
    first.push_back(next);
    script += solution.text + "\nR   # on to the next level\n";
    next += solution.passes + 1;
  }
  test::TempDir dir;
  const test::ToolRun run =
      test::RunTool("replay", {test::GameDir(), dir.WriteText("campaign.keys", script)});
  ASSERT_EQ(run.status, 0) << run.err;
  const Trace trace = ParseTrace(run.out);

  // Per level: the pass of its solution in which a life was first lost, and in which the
  // exit was first reached (0: never).
  std::vector<long long> lifeLost(levels.size(), 0);
  std::vector<long long> exitReached(levels.size(), 0);
  int lives = kLivesAtNewGame;
  for (const PassState& pass : trace.passes) {
    ASSERT_GE(pass.level, 1);
    const std::size_t index = static_cast<std::size_t>(pass.level) - 1;
    ASSERT_LT(index, levels.size());
    const long long passOfSolution = pass.pass - first[index] + 1;
    if (pass.lives < lives && lifeLost[index] == 0) lifeLost[index] = passOfSolution;
    lives = pass.lives;
    const bool atExit = pass.state == static_cast<int>(GameState::cleared) ||
                        pass.state == static_cast<int>(GameState::won);
    if (atExit && exitReached[index] == 0) exitReached[index] = passOfSolution;
  }
  // The first level that goes wrong throws every later one off, so only it is reported.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    ASSERT_EQ(lifeLost[i], 0) << "level " << levels[i] << ": a life was lost in pass "
                              << lifeLost[i] << " of its solution";
    ASSERT_EQ(exitReached[i], solutions[i].passes)
        << "level " << levels[i] << ": its solution has " << solutions[i].passes
        << " passes, but the exit was reached "
        << (exitReached[i] == 0 ? std::string("never")
                                : "in pass " + std::to_string(exitReached[i]));
  }
  EXPECT_EQ(trace.loads, levels) << "the levels were not loaded one after the other";
  ASSERT_FALSE(trace.passes.empty());
  EXPECT_EQ(trace.passes.back().state, static_cast<int>(GameState::won))
      << "the game did not end won after the last level";
}

// The fewest passes at which each key of a level's solution may come: generous for the
// first levels, tighter as the campaign goes on (a pass is 20 ms).
long long WindowBound(const std::string& level) {
  const int number = std::stoi(level.substr(0, 2));
  if (number <= 4) return 12;
  if (number <= 9) return 8;
  return 5;
}

TEST(Campaign, EveryKeyOfEverySolutionLeavesAWindowAPersonCanHit) {
  const std::vector<std::string> levels = PlayedLevels();
  ASSERT_FALSE(levels.empty());
  for (const std::string& level : levels) {
    const auto solution = LoadSolution(level);
    if (!solution) continue;
    const long long bound = WindowBound(level);
    const KeyTimeline timeline = TimelineOf(std::get<KeyScript>(ParseKeyScript(solution->text)));
    const levels::WindowOptions options{.maxShift = bound, .enough = bound};
    const std::string map = test::GameDir() + "/maps/" + level + ".dat";
    const auto loaded = levels::LoadLevelFile(map);
    ASSERT_TRUE(std::holds_alternative<levels::LoadedLevel>(loaded))
        << std::get<std::string>(loaded);
    const auto game = levels::NewGameOn(std::get<levels::LoadedLevel>(loaded).level, map);
    ASSERT_TRUE(std::holds_alternative<Game>(game)) << std::get<std::string>(game);
    const auto measured = levels::MeasureWindows(std::get<Game>(game), timeline, options);
    if (const auto* problem = std::get_if<std::string>(&measured)) {
      ADD_FAILURE() << "level " << level << ": " << *problem;
      continue;
    }
    for (const levels::KeyWindow& key : std::get<levels::LevelWindows>(measured).keys) {
      EXPECT_GE(key.Size(), bound)
          << "level " << level << ": the key in pass " << key.press.pass << " (line "
          << key.press.line << " of its solution) may come " << key.earlier
          << " passes earlier and " << key.later << " later: a window of " << key.Size()
          << " passes, under the " << bound << " this level allows";
    }
  }
}

// From its first key to the exit, a solution never leaves the player more than 5 s
// (250 passes) without a key: each level is a string of decisions, not a walk. The first
// level, which only teaches the jump, may take its time.
TEST(Campaign, NoSolutionLeavesTheKeysAloneForLong) {
  constexpr long long kLongestStretch = 250;
  const std::vector<std::string> levels = PlayedLevels();
  ASSERT_FALSE(levels.empty());
  for (const std::string& level : levels) {
    if (std::stoi(level.substr(0, 2)) <= 1) continue;
    const auto solution = LoadSolution(level);
    if (!solution) continue;
    const KeyTimeline timeline = TimelineOf(std::get<KeyScript>(ParseKeyScript(solution->text)));
    ASSERT_FALSE(timeline.presses.empty()) << level;
    const levels::Stretch longest = levels::LongestStretch(timeline);
    EXPECT_LE(longest.Passes(), kLongestStretch)
        << "level " << level << ": no key from pass " << longest.from << " to pass " << longest.to;
  }
}

}  // namespace
}  // namespace scamper
