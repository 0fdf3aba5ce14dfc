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

// The first state of each way into states that `reaches` marks as stuck, shortest ways
// first (the search numbers states by spawn, then by the passes from it).
void AddEntries(const LevelSearch& search, const std::vector<std::uint8_t>& reaches,
                std::vector<StateId>& entries) {
  for (StateId id = 0; id < search.States().Size(); ++id) {
    if (reaches[id]) continue;
    const Arrival& by = search.ArrivalOf(id);
    if (by.FromSpawn() || reaches[by.from]) entries.push_back(id);
  }
}

// Possible soft locks: first where no way at all ends the life, then where no way of
// sure passes does (a way out that climbs by merging may not be one), those in the cells
// with the most such states first: a trap holds many, a merge that lifts a player here and
// there few.
std::vector<StateId> SoftLockEntries(const LevelSearch& search, const Escapes& escapes) {
  std::vector<StateId> entries;
  AddEntries(search, escapes.toEnd, entries);
  std::vector<StateId> unsure;
  AddEntries(search, escapes.toEndSurely, unsure);
  std::map<std::pair<int, int>, std::size_t> stuckIn;
  for (StateId id = 0; id < search.States().Size(); ++id) {
    if (escapes.toEndSurely[id]) continue;
    const Cell cell = FeetCell(search.States().Record(id));
    ++stuckIn[{cell.x, cell.y}];
  }
  std::vector<std::pair<std::size_t, StateId>> ranked;  // how many are stuck in its cell
  ranked.reserve(unsure.size());
  for (StateId id : unsure) {
    const Cell cell = FeetCell(search.States().Record(id));
    ranked.emplace_back(stuckIn[{cell.x, cell.y}], id);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& entry : ranked) entries.push_back(entry.second);
  return entries;
}

using CellSet = std::set<std::pair<int, int>>;

std::pair<int, int> KeyOf(const Cell& cell) { return {cell.x, cell.y}; }

// What a search from a possible soft lock's first state says of it. Every state that
// search keeps is one the game reaches from there (its record is what its recorded way
// leads to), so an end it finds is a real way out. When it finds none, `trapCells`
// receives the cells its player can reach and those around them (a player stuck in a
// ceiling stays in its column, and the columns beside it are the same trap to the
// level's author).
enum class Confirmation { confirmed, refuted, unsure };

Confirmation Confirm(const Game& level, const LevelSearch& search, StateId id,
                     const SearchLimits& limits, CellSet& trapCells, std::size_t& statesUsed) {
  LevelSearch from(level, search.States().Record(id), search.Keys(), true);
  SearchLimits bounded = limits;
  bounded.maxStates = kConfirmStates;
  const SearchStatus status = from.Run(bounded);
  statesUsed += from.States().Size();
  if (from.FoundEnd()) return Confirmation::refuted;
  if (status != SearchStatus::complete) return Confirmation::unsure;
  for (StateId state = 0; state < from.States().Size(); ++state) {
    const Cell cell = FeetCell(from.States().Record(state));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) trapCells.insert({cell.x + dx, cell.y + dy});
  }
  return Confirmation::confirmed;
}

SolverFinding SoftLockFinding(const LevelSearch& search, const LevelWays& ways, StateId id) {
  const Cell cell = FeetCell(search.States().Record(id));
  const SpawnPoint& spawn = search.Spawns()[search.SpawnOf(id)];
  std::string message =
      "soft lock: a player that gets here can neither reach the exit nor lose a life, and only "
      "Escape ends the game";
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

// One finding per trap, at the first way into it that a search from there confirms; a
// trap is every cell its player can reach. One way is tried per cell, while the searches
// have held fewer than kConfirmBudget states in all and the limits have not stopped the
// check (a cancelled check would otherwise set up a search for every cell, each stopped
// at once).
void AddSoftLockFindings(const Game& level, const LevelSearch& search, const LevelWays& ways,
                         const Escapes& escapes, const SearchLimits& limits,
                         std::vector<SolverFinding>& findings) {
  CellSet trapped, tried;
  std::size_t told = 0, statesUsed = 0;
  for (StateId id : SoftLockEntries(search, escapes)) {
    if (told == kSoftLocksTold || statesUsed >= kConfirmBudget || Stopped(limits)) break;
    const auto cell = KeyOf(FeetCell(search.States().Record(id)));
    if (trapped.contains(cell) || !tried.insert(cell).second) continue;
    CellSet cells;
    if (Confirm(level, search, id, limits, cells, statesUsed) != Confirmation::confirmed) continue;
    cells.insert(cell);
    const bool known =
        std::any_of(cells.begin(), cells.end(), [&](const auto& c) { return trapped.contains(c); });
    trapped.insert(cells.begin(), cells.end());
    if (known) continue;  // another way into a trap told already
    ++told;
    findings.push_back(SoftLockFinding(search, ways, id));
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
