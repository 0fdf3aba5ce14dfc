#include "level/level_checks.hpp"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>
#include <variant>

#include "control/camera.hpp"
#include "control/engine_update.hpp"
#include "level/level_trial.hpp"
#include "player/player.hpp"
#include "world/game.hpp"
#include "world/level_codec.hpp"
#include "world/map_loader.hpp"
#include "world/spawn.hpp"
#include "world/state_messages.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper::levels {
namespace {

std::string At(int x, int y) {
  std::string text = "[";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ']';
  return text;
}

// The view shows this many whole cells; a smaller map is drawn against its far edges.
constexpr int kViewColumns = kViewWidth / kCellSize;
constexpr int kViewRows = kViewHeight / kCellSize;

// Steps (50 a second) a person needs, after the player appears, to see a hazard ahead
// and press a key.
constexpr int kReactionSteps = 25;

bool IsHazard(TileKind kind) {
  return kind == TileKind::floorHazard || kind == TileKind::leftWallHazard ||
         kind == TileKind::rightWallHazard || kind == TileKind::ceilingHazard;
}

// The hazard a player that just died lay against: one of the object cells its probes
// meet, in the shape it had while alive, where it stopped or a pixel from there.
std::string KillerOf(const Game& game, const TPlayer& body, Action alive) {
  TPlayer player = body;
  player.action = alive;
  TouchedCells touched;
  constexpr int kNudges[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& [dx, dy] : kNudges) {
    Players::Collide(game, player, body.x + static_cast<float>(dx), body.y + static_cast<float>(dy),
                     touched);
  }
  for (const scamper::Cell& cell : touched) {
    const TileKind kind = KindOf(game.objectgrid.At(cell.x, cell.y)->idx);
    if (IsHazard(kind)) return std::string(KindName(kind)) + " at " + At(cell.x, cell.y);
  }
  const int x = static_cast<int>(body.x) / kCellSize;
  const int y = static_cast<int>(body.y - 1.0f) / kCellSize;
  return "a hazard at " + At(x, y);
}

struct Death {
  int step = 0;
  std::string killer;
};

// Plays a player that appears at `spawn` facing `dir` (+1 right, -1 left), with no key
// after the one that makes it appear, for up to `steps` steps of the game: the step in
// which it dies, counted from the one in which it appears, and what killed it.
std::optional<Death> FirstDeath(const Game& start, CellPosition spawn, int dir, int steps) {
  Game game = start;
  if (TTile* tile = game.objectgrid.At(spawn.x, spawn.y); tile && tile->idx == Tiles::checkpoint)
    tile->vis = 0;  // reached: the player appears there
  Keys keys;
  (dir > 0 ? keys.right : keys.left) = true;
  Action alive = Action::airborne;
  for (int step = 1; step <= steps; ++step) {
    Engine::Update(game, keys);
    keys = Keys{};
    if (game.players.empty()) return std::nullopt;
    const TPlayer& player = game.players.front();
    if (player.action == Action::dying || player.action == Action::dead)
      return Death{step, KillerOf(game, player, alive)};
    if (player.action == Action::finished) return std::nullopt;
    alive = player.action;
  }
  return std::nullopt;
}

// Answers questions about cells, knowing which layers a switch can turn off.
class LevelView {
 public:
  explicit LevelView(const Level& level) : level_(level) {
    for (const Cell& cell : level.cells)
      if (cell.HasObject() && IsSwitch(KindOf(cell.object.tile)))
        switchable_.insert(cell.object.layer);
  }

  bool Switchable(std::int32_t layer) const { return switchable_.contains(layer); }

  // Blocks while every layer is on, the state a level starts in.
  bool Solid(int x, int y) const {
    if (!level_.Contains(x, y)) return false;
    const Cell& cell = level_.At(x, y);
    return SolidWhileOn(cell.terrain.tile) || (cell.HasObject() && SolidWhileOn(cell.object.tile));
  }

  // Blocks whatever any switch does to the layers.
  bool SolidInEveryState(int x, int y) const {
    const Cell& cell = level_.At(x, y);
    return AlwaysSolid(cell.terrain) || (cell.HasObject() && AlwaysSolid(cell.object));
  }

  // Why a cell does not block in every state.
  std::string WhyNotSolid(int x, int y) const {
    const TilePart& terrain = level_.At(x, y).terrain;
    if (!SolidWhileOn(terrain.tile)) {
      return "its terrain tile " + std::to_string(terrain.tile) + " (" +
             std::string(KindName(KindOf(terrain.tile))) + ") does not block";
    }
    return "its terrain tile " + std::to_string(terrain.tile) + " blocks only while layer " +
           std::to_string(terrain.layer) + " is on, and a switch turns that layer off";
  }

 private:
  bool AlwaysSolid(const TilePart& part) const {
    return SolidWhileOff(part.tile) || (SolidWhileOn(part.tile) && !Switchable(part.layer));
  }

  const Level& level_;
  std::set<std::int32_t> switchable_;
};

class Checker {
 public:
  explicit Checker(const Level& level) : view_(level), level_(level) {}

  std::vector<Finding> Run();

 private:
  void Error(std::optional<CellPosition> cell, std::string message) {
    findings_.push_back({Severity::error, cell, std::move(message)});
  }
  void Warn(std::optional<CellPosition> cell, std::string message) {
    findings_.push_back({Severity::warning, cell, std::move(message)});
  }

  bool CheckShape();
  void CheckViewSize();
  void CheckLayerIndices();
  void CheckStartAndExit();
  void CheckBorder();
  void CheckBorderLine(std::string_view name, int x0, int y0, int dx, int dy, int count);
  void CheckSpawnCell(int x, int y, std::string_view what);
  void CheckSpawnHazards(int sx, int sy, const std::string& name);
  const Game* TrialGame();
  void CheckObjects();
  void CheckPlacement(int x, int y, TileKind kind);
  void CheckTerrainTiles();
  void CheckStartView();
  void CheckSpawnView(const Game& game, const std::string& name);

  LevelView view_;
  const Level& level_;
  std::vector<Finding> findings_;
  std::optional<std::variant<Game, std::string>> trialGame_;  // made when first needed
};

std::vector<Finding> Checker::Run() {
  if (!CheckShape()) return findings_;
  CheckViewSize();
  CheckLayerIndices();
  CheckStartAndExit();
  CheckBorder();
  CheckObjects();
  CheckTerrainTiles();
  CheckStartView();
  return findings_;
}

bool Checker::CheckShape() {
  if (level_.width < 1 || level_.height < 1 ||
      level_.cells.size() != static_cast<std::size_t>(level_.width) * level_.height) {
    Error(std::nullopt, "the map has no cells");
    return false;
  }
  if (level_.layers.empty()) Error(std::nullopt, "the level has no layers; it needs `layer 0`");
  const LevelHeader header{level_.width, level_.height,
                           static_cast<std::int32_t>(level_.layers.size())};
  if (const std::uint64_t needed = MapBytesNeeded(header); needed > kMapBudgetBytes) {
    Error(std::nullopt, "the map needs " + std::to_string(needed >> 20) +
                            " MB of memory in the game, more than the " +
                            std::to_string(kMapBudgetBytes >> 20) +
                            " MB a map may use; the game refuses it");
    return false;
  }
  return true;
}

void Checker::CheckViewSize() {
  if (level_.width >= kViewColumns && level_.height >= kViewRows) return;
  Warn(std::nullopt, "the map is " + std::to_string(level_.width) + " x " +
                         std::to_string(level_.height) + " cells, smaller than the " +
                         std::to_string(kViewColumns) + " x " + std::to_string(kViewRows) +
                         " the view shows: the game draws it against the right and bottom " +
                         "edges of the view with a black band beside it; make it at least " +
                         std::to_string(kViewColumns) + " x " + std::to_string(kViewRows));
}

void Checker::CheckLayerIndices() {
  std::set<std::int32_t> reported;
  const auto layerCount = static_cast<std::int64_t>(level_.layers.size());
  for (int y = 0; y < level_.height; ++y) {
    for (int x = 0; x < level_.width; ++x) {
      const Cell& cell = level_.At(x, y);
      for (const TilePart* part : {&cell.terrain, cell.HasObject() ? &cell.object : nullptr}) {
        if (!part || (part->layer >= 0 && part->layer < layerCount)) continue;
        if (!reported.insert(part->layer).second) continue;
        Error(CellPosition{x, y},
              "layer " + std::to_string(part->layer) + " is not declared; the level has " +
                  (layerCount == 0 ? std::string("no layers")
                                   : "layers 0.." + std::to_string(layerCount - 1)));
      }
    }
  }
}

void Checker::CheckStartAndExit() {
  std::optional<CellPosition> start = FindStartCell(level_);
  std::optional<CellPosition> terrainStart;
  for (int y = 0; y < level_.height; ++y) {
    for (int x = 0; x < level_.width; ++x) {
      const Cell& cell = level_.At(x, y);
      if (cell.terrain.tile == Tiles::start && !terrainStart) terrainStart = CellPosition{x, y};
      if (!cell.HasObject()) continue;
      if (cell.object.tile == Tiles::start && start && !(*start == CellPosition{x, y})) {
        Warn(CellPosition{x, y}, "another start tile; only the first one, at " +
                                     At(start->x, start->y) + ", is where the level begins");
      }
    }
  }
  if (!start) {
    std::string hint = terrainStart ? "; the one at " + At(terrainStart->x, terrainStart->y) +
                                          " is terrain, which the game does not look at"
                                    : "";
    Error(std::nullopt, "no start tile (object 0) in the map" + hint);
  } else {
    CheckSpawnCell(start->x, start->y, "start tile");
  }
  if (!HasExitTile(level_)) Error(std::nullopt, "no exit tile (object 1) in the map");
}

void Checker::CheckBorder() {
  const int w = level_.width;
  const int h = level_.height;
  CheckBorderLine("top row", 0, 0, 1, 0, w);
  CheckBorderLine("bottom row", 0, h - 1, 1, 0, w);
  CheckBorderLine("left column", 0, 0, 0, 1, h);
  CheckBorderLine("right column", w - 1, 0, 0, 1, h);
}

// One finding per side, at its first open cell, so an open map is not a wall of errors.
void Checker::CheckBorderLine(std::string_view name, int x0, int y0, int dx, int dy, int count) {
  int open = 0;
  std::optional<CellPosition> first;
  for (int i = 0; i < count; ++i) {
    const int x = x0 + dx * i;
    const int y = y0 + dy * i;
    if (view_.SolidInEveryState(x, y)) continue;
    if (!first) first = CellPosition{x, y};
    ++open;
  }
  if (!first) return;
  std::string more = open > 1 ? " (" + std::to_string(open - 1) + " more cells of it too)" : "";
  Error(first, "the " + std::string(name) +
                   " must block in every state to keep the player inside the map, but " +
                   view_.WhyNotSolid(first->x, first->y) + more);
}

// A player appears with its feet 4 pixels into the cell below the spawn cell; its
// standing probes then cover two columns and three rows, none of which may block.
void Checker::CheckSpawnCell(int sx, int sy, std::string_view what) {
  const std::string name = std::string(what) + " at " + At(sx, sy);
  if (!level_.Contains(sx + 1, sy + 1) || !level_.Contains(sx, sy - 1)) {
    Error(CellPosition{sx, sy}, name + " lies at the edge: a player appearing there sticks out " +
                                    "of the map (it needs the cells one up, one down and one " +
                                    "to the right)");
    return;
  }
  for (int y = sy - 1; y <= sy + 1; ++y) {
    for (int x = sx; x <= sx + 1; ++x) {
      if (!view_.Solid(x, y)) continue;
      Error(CellPosition{sx, sy}, name + " has no room: a player appearing there fills columns " +
                                      std::to_string(sx) + "-" + std::to_string(sx + 1) +
                                      " and rows " + std::to_string(sy - 1) + "-" +
                                      std::to_string(sy + 1) + ", but cell " + At(x, y) +
                                      " blocks (put the spawn two free cells above the floor)");
      return;
    }
  }
  if (!view_.Solid(sx, sy + 2) && !view_.Solid(sx + 1, sy + 2)) {
    Warn(CellPosition{sx, sy}, name + " has no floor under it: cells " + At(sx, sy + 2) + " and " +
                                   At(sx + 1, sy + 2) +
                                   " are open, so a player appearing there falls");
    return;
  }
  CheckSpawnHazards(sx, sy, name);
}

// A player appears running, facing the way of the key that spawned it: a hazard it
// meets before a person can react is a death the player could not avoid. The game's own
// step plays it out.
void Checker::CheckSpawnHazards(int sx, int sy, const std::string& name) {
  const Game* game = TrialGame();
  if (!game) return;
  for (int dir : {+1, -1}) {
    const std::optional<Death> death = FirstDeath(*game, {sx, sy}, dir, kReactionSteps - 1);
    if (!death) continue;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", death->step / 50.0);
    Warn(CellPosition{sx, sy},
         name + ": a player that appears facing " + (dir > 0 ? "right" : "left") + " meets " +
             death->killer + " " + std::to_string(death->step) + " steps (" + seconds +
             " s) later, before a person can react; leave it at least " +
             std::to_string(kReactionSteps) + " steps (about " +
             std::to_string(kReactionSteps / kCellSize + 1) + " cells) of safe floor");
  }
}

// The level loaded into a new game, or none when the game refuses it (the errors say why).
const Game* Checker::TrialGame() {
  if (!trialGame_) trialGame_ = NewGameOn(level_, "level");
  return std::get_if<Game>(&*trialGame_);
}

void Checker::CheckObjects() {
  for (int y = 0; y < level_.height; ++y) {
    for (int x = 0; x < level_.width; ++x) {
      const Cell& cell = level_.At(x, y);
      if (!cell.HasObject()) continue;
      const TileKind kind = KindOf(cell.object.tile);
      if (kind == TileKind::checkpoint) CheckSpawnCell(x, y, "checkpoint");
      if (IsSwitch(kind) && cell.object.layer == 0) {
        Warn(CellPosition{x, y},
             std::string(KindName(kind)) +
                 " on layer 0: it switches off layer 0, which also hides every effect " +
                 "sprite while it is off; put switches and what they open on a layer of their own");
      }
      CheckPlacement(x, y, kind);
    }
  }
}

// The object probes sit a little inside the player's outline, so a floor piece is met
// in the floor row itself, while wall and ceiling pieces are met in the free cell
// beside the wall or under the ceiling.
void Checker::CheckPlacement(int x, int y, TileKind kind) {
  const Side side = SideOf(kind);
  if (side == Side::none) return;
  const std::string name = std::string(KindName(kind)) + " at " + At(x, y);
  const bool inFloor = SolidWhileOn(level_.At(x, y).terrain.tile);
  switch (side) {
    case Side::floor:
      if (!inFloor) {
        Warn(CellPosition{x, y}, name + " is not in a floor: floor pieces lie in the floor row " +
                                     "itself, over a solid terrain tile");
      }
      break;
    case Side::ceiling:
      if (inFloor || !view_.Solid(x, y - 1)) {
        Warn(CellPosition{x, y},
             name + " is not under a ceiling: it goes in the free cell right under a solid one");
      }
      break;
    case Side::leftWall:
      if (inFloor || !view_.Solid(x - 1, y)) {
        Warn(CellPosition{x, y},
             name + " has no wall on its left: it goes in the free cell " + "just right of a wall");
      }
      break;
    case Side::rightWall:
      if (inFloor || !view_.Solid(x + 1, y)) {
        Warn(CellPosition{x, y},
             name + " has no wall on its right: it goes in the free cell " + "just left of a wall");
      }
      break;
    case Side::none:
      break;
  }
}

// Only the object grid acts; a pickup, goal, hazard or switch in the terrain only draws.
void Checker::CheckTerrainTiles() {
  std::set<int> reported;
  for (int y = 0; y < level_.height; ++y) {
    for (int x = 0; x < level_.width; ++x) {
      const int tile = level_.At(x, y).terrain.tile;
      const TileKind kind = KindOf(tile);
      const bool acts = kind == TileKind::exit || kind == TileKind::coin ||
                        kind == TileKind::life || kind == TileKind::checkpoint ||
                        SideOf(kind) != Side::none;
      if (!acts || !reported.insert(tile).second) continue;
      Warn(CellPosition{x, y}, std::string(KindName(kind)) + " tile " + std::to_string(tile) +
                                   " as terrain only draws; it acts only as an object");
    }
  }
}

// What a player needs to see: anything in the object grid but open air and scenery.
bool ShowsSomething(TileKind kind) {
  return kind != TileKind::scenery && kind != TileKind::frameZero && kind != TileKind::effect;
}

// The bright things that hide letters or hide behind them: coins, lives and hazards.
bool ClashesWithLetters(TileKind kind) {
  return kind == TileKind::coin || kind == TileKind::life || IsHazard(kind);
}

// The view the level shows while the game waits for the key that spawns the first
// player: the camera brought from the map's corner to the start. (At a checkpoint the
// camera comes from wherever the player died, so no one view stands for it.)
void Checker::CheckStartView() {
  const Game* trial = TrialGame();
  if (!trial) return;
  Game game = *trial;
  game.scrollx = game.scrolly = 0;
  Engine::ScrollToStart(game);
  CheckSpawnView(game, "the start");
}

// Warns once per cell about what hides under the waiting message, whose letters have
// no outline, and about what stands in the two rows right under the status bar, whose
// text and icons reach into them.
void Checker::CheckSpawnView(const Game& game, const std::string& name) {
  std::set<std::pair<int, int>> reported;
  auto check = [&](int px0, int py0, int px1, int py1, auto matters, const std::string& where) {
    // View pixels to map cells; px1 and py1 are past the end.
    for (int y = (game.scrolly + py0) / kCellSize; y <= (game.scrolly + py1 - 1) / kCellSize; ++y)
      for (int x = (game.scrollx + px0) / kCellSize; x <= (game.scrollx + px1 - 1) / kCellSize;
           ++x) {
        if (!level_.Contains(x, y) || !level_.At(x, y).HasObject()) continue;
        const TileKind kind = KindOf(level_.At(x, y).object.tile);
        if (!matters(kind) || !reported.insert({x, y}).second) continue;
        Warn(CellPosition{x, y}, std::string(KindName(kind)) + " at " + At(x, y) + " lies " +
                                     where + " in the view " + name +
                                     " shows; move it out of there");
      }
  };
  for (const MessageLine& line : MessageLines(GameState::ready)) {
    const CanvasRect rect = RectOf(line);
    check(rect.x, rect.y - kStatusBarHeight, rect.x + rect.width,
          rect.y + rect.height - kStatusBarHeight, ClashesWithLetters,
          "under the message \"" + std::string(line.text) + "\"");
  }
  check(0, 0, kViewWidth, 2 * kCellSize, ShowsSomething, "in the two rows under the status bar");
}

}  // namespace

std::vector<Finding> CheckLevel(const Level& level) { return Checker(level).Run(); }

bool HasErrors(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings)
    if (finding.severity == Severity::error) return true;
  return false;
}

std::optional<CellPosition> FindStartCell(const Level& level) {
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) {
      const Cell& cell = level.At(x, y);
      if (cell.HasObject() && cell.object.tile == Tiles::start) return CellPosition{x, y};
    }
  return std::nullopt;
}

bool HasExitTile(const Level& level) {
  return std::any_of(level.cells.begin(), level.cells.end(), [](const Cell& cell) {
    return cell.HasObject() && cell.object.tile == Tiles::exit;
  });
}

}  // namespace scamper::levels
