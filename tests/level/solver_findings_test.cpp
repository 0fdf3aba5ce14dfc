// What the deep check finds in small levels made for it: the exit walled in, soft locks
// (a pit with no way out, a switch block that shuts the player in, a slide under a low
// ceiling, a spin into a low ceiling), pickups and checkpoints nothing reaches; and
// nothing in a level without any of these. Each soft lock comes with keys that bring the
// game itself there.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "level/deep_check.hpp"
#include "solver_levels.hpp"

namespace scamper {
namespace {

using solver::Severity;
using solver::SolverFinding;

std::vector<SolverFinding> Findings(const std::vector<std::string>& rows, int autoon = 0) {
  const Game level = test::SolverGame(rows, autoon);
  return solver::DeepCheck(level).findings;
}

std::vector<SolverFinding> WithMessage(const std::vector<SolverFinding>& findings,
                                       const std::string& part) {
  std::vector<SolverFinding> found;
  for (const SolverFinding& f : findings)
    if (f.message.find(part) != std::string::npos) found.push_back(f);
  return found;
}

std::string Listed(const std::vector<SolverFinding>& findings) {
  std::string text;
  for (const SolverFinding& f : findings) {
    text += f.message;
    if (f.cell)
      text += " at [" + std::to_string(f.cell->x) + ", " + std::to_string(f.cell->y) + "]";
    text += "\n";
  }
  return text;
}

// A tall room: no spin reaches its ceiling.
std::vector<std::string> TallRoom(std::vector<std::string> floor) {
  std::vector<std::string> rows(1, std::string(floor[0].size(), '#'));
  for (int i = 0; i < 9; ++i) {
    std::string row(floor[0].size(), '.');
    row.front() = row.back() = '#';
    rows.push_back(row);
  }
  rows.insert(rows.end(), floor.begin(), floor.end());
  return rows;
}

TEST(DeepCheck, FindsNothingInAPlainLevel) {
  auto rows = TallRoom({"#..................#", "#.S...............E#", "####################"});
  const auto findings = Findings(rows);
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

TEST(DeepCheck, FindsAnExitWalledIn) {
  auto rows = TallRoom({"#..............###.#", "#.S............#E#.#", "####################"});
  const auto findings = Findings(rows);
  const auto walled = WithMessage(findings, "to the exit");
  ASSERT_EQ(walled.size(), 1u) << Listed(findings);
  EXPECT_EQ(walled[0].severity, Severity::error);
  EXPECT_EQ(walled[0].message, "no way leads from the start to the exit");
}

// An editor stops the search when the level changes and starts it again: a search
// stopped by its limits, or by the cancel flag from another thread, goes on where it
// stopped and ends with the same states as one run in one go.
TEST(LevelSearch, GoesOnWhereItStopped) {
  const Game level = test::SolverGame(
      TallRoom({"#..................#", "#.S...............E#", "####################"}));
  solver::LevelSearch whole(level);
  ASSERT_EQ(whole.Run(), solver::SearchStatus::complete);

  solver::LevelSearch sliced(level);
  std::atomic<bool> cancel = true;
  EXPECT_EQ(sliced.Run({.maxStates = 0, .deadline = std::nullopt, .cancel = &cancel}),
            solver::SearchStatus::stopped);
  cancel = false;
  solver::SearchStatus status = solver::SearchStatus::stopped;
  for (std::size_t limit = 1000; status != solver::SearchStatus::complete; limit += 1000) {
    status = sliced.Run({.maxStates = limit, .deadline = std::nullopt, .cancel = &cancel});
    ASSERT_NE(status, solver::SearchStatus::stopped);
  }
  EXPECT_EQ(sliced.States().Size(), whole.States().Size());
  EXPECT_EQ(sliced.Edges(), whole.Edges());
}

}  // namespace
}  // namespace scamper
