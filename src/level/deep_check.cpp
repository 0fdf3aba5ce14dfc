#include "level/deep_check.hpp"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "level/level_escapes.hpp"
#include "level/level_ways.hpp"

namespace scamper::solver {
namespace {

std::string CellText(const Cell& cell) {
  return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

std::string SpawnText(const SpawnPoint& spawn) {
  return spawn.checkpoint < 0 ? "the start" : "the checkpoint at " + CellText(spawn.cell);
}

void AddExitFindings(const LevelSearch& search, const Escapes& escapes,
                     std::vector<SolverFinding>& findings) {
  for (std::size_t i = 0; i < search.Spawns().size(); ++i) {
    if (SpawnReachesExit(search, escapes, i)) continue;
    const SpawnPoint& spawn = search.Spawns()[i];
    findings.push_back({Severity::error, spawn.cell,
                        "no way leads from " + SpawnText(spawn) + " to the exit", ""});
  }
}

// The first stuck state of each way into a soft lock, shortest ways first.
std::vector<StateId> SoftLockEntries(const LevelSearch& search, const Escapes& escapes,
                                     std::size_t& stuck) {
  std::vector<StateId> entries;
  stuck = 0;
  for (StateId id = 0; id < search.States().Size(); ++id) {
    if (escapes.toEnd[id]) continue;
    ++stuck;
    const Arrival& by = search.ArrivalOf(id);
    if (by.FromSpawn() || escapes.toEnd[by.from]) entries.push_back(id);
  }
  // Ways from the start first, then from each checkpoint; by length within each.
  return entries;
}

SolverFinding SoftLockFinding(const LevelSearch& search, const LevelWays& ways, StateId id,
                              std::size_t stuck) {
  const Cell cell = FeetCell(search.States().Record(id));
  const SpawnPoint& spawn = search.Spawns()[search.SpawnOf(id)];
  SolverFinding finding{Severity::error, cell,
                        "soft lock: a player that gets here can neither reach the exit nor lose "
                        "a life, and only Escape ends the game (" +
                            std::to_string(stuck) + " such states in all)",
                        ""};
  const std::string what = "keys that lead to the soft lock at cell " + CellText(cell);
  if (const auto passes = ways.FromStart(id); passes && ways.GameReaches(*passes, id)) {
    finding.keys = ScriptOf(*passes, {what + " from the level's first pass"});
  } else {
    finding.keys = ScriptOf(ways.FromSpawn(id),
                            {what, "after a spawn at " + SpawnText(spawn) +
                                       " with every layer on; the game cannot be brought there "
                                       "from the level's first pass as it is"});
  }
  return finding;
}

void AddSoftLockFindings(const LevelSearch& search, const LevelWays& ways, const Escapes& escapes,
                         std::vector<SolverFinding>& findings) {
  std::size_t stuck = 0;
  std::set<std::pair<int, int>> told;
  for (StateId id : SoftLockEntries(search, escapes, stuck)) {
    if (told.size() == kSoftLocksTold) break;
    const Cell cell = FeetCell(search.States().Record(id));
    if (!told.insert({cell.x, cell.y}).second) continue;
    findings.push_back(SoftLockFinding(search, ways, id, stuck));
  }
}

void AddUnreachedFindings(const LevelSearch& search, std::vector<SolverFinding>& findings) {
  const auto& pickups = search.Stepper().Pickups();
  for (std::size_t i = 0; i < pickups.size(); ++i) {
    if (search.PickupsMet()[i]) continue;
    const std::string what = pickups[i].kind == TileKind::coin ? "coin" : "extra life";
    findings.push_back({Severity::warning, pickups[i].cell, "no way reaches this " + what, ""});
  }
  const auto& checkpoints = search.Stepper().Checkpoints();
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    if (search.CheckpointsReached()[i]) continue;
    findings.push_back({Severity::warning, checkpoints[i], "no way reaches this checkpoint", ""});
  }
}

}  // namespace

Cell FeetCell(const std::uint8_t* record) {
  const PlayerRecord player = StateCodec::PlayerOf(record);
  return {static_cast<int>(player.x) / kCellSize, (static_cast<int>(player.y) - 1) / kCellSize};
}

std::vector<SolverFinding> FindingsOf(const Game& level, LevelSearch& search) {
  std::vector<SolverFinding> findings;
  if (!search.Complete()) {
    findings.push_back({Severity::warning, std::nullopt,
                        "the deep check stopped after " + std::to_string(search.States().Size()) +
                            " states, before it had seen every way through the level",
                        ""});
    return findings;
  }
  if (search.Spawns().empty()) return findings;  // no start tile: the level checks say so
  const Escapes escapes = FindEscapes(search);
  const LevelWays ways(level, search);
  AddExitFindings(search, escapes, findings);
  AddSoftLockFindings(search, ways, escapes, findings);
  AddUnreachedFindings(search, findings);
  return findings;
}

DeepCheckResult DeepCheck(const Game& level, const SearchLimits& limits) {
  const auto begin = std::chrono::steady_clock::now();
  LevelSearch search(level);
  DeepCheckResult result;
  result.figures.status = search.Run(limits);
  result.findings = FindingsOf(level, search);
  result.figures.states = search.States().Size();
  result.figures.passes = search.Expanded() * kChoices.size();
  result.figures.bytes = search.BytesUsed();
  result.figures.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return result;
}

bool HasErrors(const std::vector<SolverFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const SolverFinding& f) { return f.severity == Severity::error; });
}

}  // namespace scamper::solver
