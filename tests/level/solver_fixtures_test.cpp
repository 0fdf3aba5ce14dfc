// What `mapc check --deep` finds in small levels made to go wrong (tests/level/
// solver_fixtures), played end to end: each soft lock it tells comes with keys that
// `replay` plays into the trap, where the player stays, neither winning nor losing a
// life, however long the game runs on.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_tool.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

// Cells, inclusive.
struct Area {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Fixture {
  const char* file;
  const char* error;         // a part of the error the deep check must report
  std::optional<Area> trap;  // where the soft lock is, when the error is one
};

const Fixture kFixtures[] = {
    {"exit-walled-in.txt", "error: no way leads from the start to the exit", std::nullopt},
    // A spin under the start room's low roof: each landing lifts the player further
    // into it.
    {"sharp-walls-as-shipped.txt", "error: soft lock", Area{1, 0, 13, 5}},
    {"pit-without-a-way-out.txt", "error: soft lock", Area{7, 8, 11, 15}},
    // A timed door comes back on 20 steps after its switch, with the player inside it or
    // in the room behind it.
    {"door-closing-on-the-player.txt", "error: soft lock", Area{12, 0, 24, 15}},
    // A slide cannot stop under a ceiling one row high: this one runs to the tunnel's blind
    // end, whose wall turns it into a spin that the landing lifts into the rock.
    {"slide-into-a-blind-tunnel.txt", "error: soft lock", Area{15, 0, 24, 15}},
};

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.file; }

std::string FixturePath(const char* file) { return std::string(SOLVER_FIXTURES_DIR) + "/" + file; }

struct SoftLock {
  int x = 0, y = 0;
  std::string keys;
};

// The soft locks of the report, each with its key script (the indented lines below it).
std::vector<SoftLock> SoftLocksOf(const std::string& report) {
  static const std::regex kCell(R"(# keys that lead to the soft lock at cell \[(\d+), (\d+)\])");
  std::vector<SoftLock> locks;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::smatch cell;
    if (std::regex_search(line, cell, kCell))
      locks.push_back({std::stoi(cell[1]), std::stoi(cell[2]), ""});
    if (line.starts_with("    ") && !locks.empty()) locks.back().keys += line.substr(4) + "\n";
  }
  return locks;
}

// The last pass of a replay trace: its state and lives, and the player's feet cell.
struct LastPass {
  int state = -1, lives = -1;
  int x = -1, y = -1;
};

LastPass LastPassOf(const std::string& trace) {
  LastPass last;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    float x = 0, y = 0;
    if (std::sscanf(line.c_str(), "pass %*d clock %*d state %d level %*d/%*d lives %d", &last.state,
                    &last.lives) == 2) {
      continue;
    }
    if (std::sscanf(line.c_str(), "player 0 action %*d dir %*d x %f y %f", &x, &y) == 2) {
      last.x = static_cast<int>(x) / kCellSize;
      last.y = (static_cast<int>(y) - 1) / kCellSize;
    }
  }
  return last;
}

class DeepCheckFixtures : public testing::TestWithParam<Fixture> {};

TEST_P(DeepCheckFixtures, FindsTheFaultWithKeysThatShowIt) {
  const Fixture& fixture = GetParam();
  const test::ToolRun check = test::RunTool("mapc", {"check", "--deep", FixturePath(fixture.file)});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_NE(check.err.find(fixture.error), std::string::npos) << check.err;
  if (!fixture.trap) return;

  const std::vector<SoftLock> locks = SoftLocksOf(check.err);
  ASSERT_FALSE(locks.empty()) << check.err;
  const SoftLock* trap = nullptr;
  for (const SoftLock& lock : locks)
    if (fixture.trap->Holds(lock.x, lock.y)) trap = &lock;
  ASSERT_NE(trap, nullptr) << "no soft lock told in the trap\n" << check.err;

  test::TempDir game;
  fs::create_directories(game.path() / "maps");
  const test::ToolRun compile =
      test::RunTool("mapc", {"compile", "--no-check", FixturePath(fixture.file),
                             (game.path() / "maps" / "level.dat").string()});
  ASSERT_EQ(compile.status, 0) << compile.err;
  // Long after the keys, with no key and then every key held, the player is still there.
  const std::string script = trap->keys + ".*500\nUDLR*500\n";
  const test::ToolRun replay =
      test::RunTool("replay", {game.path().string(), game.WriteText("trap.keys", script)});
  ASSERT_EQ(replay.status, 0) << replay.err;
  const LastPass last = LastPassOf(replay.out);
  EXPECT_EQ(last.state, static_cast<int>(GameState::playing));
  EXPECT_EQ(last.lives, kLivesAtNewGame);
  EXPECT_TRUE(fixture.trap->Holds(last.x, last.y))
      << "the player ended at [" << last.x << ", " << last.y << "]\n"
      << trap->keys;
}

INSTANTIATE_TEST_SUITE_P(Levels, DeepCheckFixtures, testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                           std::string name = fs::path(info.param.file).stem().string();
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace scamper
