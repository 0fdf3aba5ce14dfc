#include "level/deep_check.hpp"

#include <algorithm>
#include <chrono>
#include <map>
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

// The first stuck state of each way into a soft lock, shortest ways first (the search
// numbers states by spawn, then by the passes from it).
std::vector<StateId> SoftLockEntries(const LevelSearch& search, const Escapes& escapes) {
  std::vector<StateId> entries;
  for (StateId id = 0; id < search.States().Size(); ++id) {
    if (escapes.toEnd[id]) continue;
    const Arrival& by = search.ArrivalOf(id);
    if (by.FromSpawn() || escapes.toEnd[by.from]) entries.push_back(id);
  }
  return entries;
}

using CellSet = std::set<std::pair<int, int>>;

std::pair<int, int> KeyOf(const Cell& cell) { return {cell.x, cell.y}; }

// What a search of every state from a soft lock's first state, none merged, says of it;
// when it confirms the soft lock, `trapCells` receives the cells its player can reach and
// those around them (a player stuck in a ceiling stays in its column, and the columns
// beside it are the same trap to the level's author).
enum class Confirmation { confirmed, refuted, unsure };

Confirmation Confirm(const Game& level, const LevelSearch& search, StateId id,
                     const SearchLimits& limits, CellSet& trapCells) {
  LevelSearch exact(level, search.States().Record(id), StateKeys::Exact(), true);
  SearchLimits bounded = limits;
  bounded.maxStates = kConfirmStates;
  const SearchStatus status = exact.Run(bounded);
  if (exact.FoundEnd()) return Confirmation::refuted;
  for (StateId state = 0; state < exact.States().Size(); ++state) {
    const Cell cell = FeetCell(exact.States().Record(state));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) trapCells.insert({cell.x + dx, cell.y + dy});
  }
  return status == SearchStatus::complete ? Confirmation::confirmed : Confirmation::unsure;
}

SolverFinding SoftLockFinding(const LevelSearch& search, const LevelWays& ways, StateId id,
                              Confirmation confirmation) {
  const Cell cell = FeetCell(search.States().Record(id));
  const SpawnPoint& spawn = search.Spawns()[search.SpawnOf(id)];
  std::string message =
      "soft lock: a player that gets here can neither reach the exit nor lose a life, and only "
      "Escape ends the game";
  if (confirmation == Confirmation::unsure) {
    message += " (not proven: the search of every state from here stopped after " +
               std::to_string(kConfirmStates) + " states)";
  }
  SolverFinding finding{Severity::error, cell, message, ""};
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

// One finding per trap, at the first way into it that a search of every state confirms;
// a trap is every cell its player can reach. Merging can make a way out look closed, so
// a way into a soft lock may be refuted; a few are tried per cell, so many in all.
void AddSoftLockFindings(const Game& level, const LevelSearch& search, const LevelWays& ways,
                         const Escapes& escapes, const SearchLimits& limits,
                         std::vector<SolverFinding>& findings) {
  CellSet trapped;
  std::map<std::pair<int, int>, std::size_t> tried;
  std::size_t told = 0, triedInAll = 0;
  for (StateId id : SoftLockEntries(search, escapes)) {
    if (told == kSoftLocksTold || triedInAll == kSoftLockTries) break;
    const auto cell = KeyOf(FeetCell(search.States().Record(id)));
    if (trapped.contains(cell) || tried[cell] == kTriesPerCell) continue;
    ++tried[cell];
    ++triedInAll;
    CellSet cells;
    const Confirmation confirmation = Confirm(level, search, id, limits, cells);
    if (confirmation == Confirmation::refuted) continue;
    cells.insert(cell);
    const bool known = std::any_of(cells.begin(), cells.end(),
                                   [&](const auto& c) { return trapped.contains(c); });
    trapped.insert(cells.begin(), cells.end());
    if (known) continue;  // another way into a trap told already
    ++told;
    findings.push_back(SoftLockFinding(search, ways, id, confirmation));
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

std::vector<SolverFinding> FindingsOf(const Game& level, LevelSearch& search,
                                      const SearchLimits& limits) {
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
  AddSoftLockFindings(level, search, ways, escapes, limits, findings);
  AddUnreachedFindings(search, findings);
  return findings;
}

DeepCheckResult DeepCheck(const Game& level, const SearchLimits& limits, StateKeys keys) {
  const auto begin = std::chrono::steady_clock::now();
  LevelSearch search(level, keys);
  DeepCheckResult result;
  result.figures.status = search.Run(limits);
  result.findings = FindingsOf(level, search, limits);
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
