// The state messages are white text with nothing behind them, so the map under them
// must be dark enough to read them on. Every shipped level is drawn where its messages
// show (at the start, at each checkpoint as a spawn point, at the exit) with the built
// sheet, and the pixels under the letters are compared with white.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "control/camera.hpp"
#include "render/engine_draw.hpp"
#include "render/image.hpp"
#include "render/png_io.hpp"
#include "render/sheet_loader.hpp"
#include "render/software_canvas.hpp"
#include "support/run_tool.hpp"
#include "world/game.hpp"
#include "world/spawn.hpp"
#include "world/state_messages.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

// A letter pixel reads when the map under it is at least this much darker than the
// white of the text (luma, 0..255): mid-tone grey (#6e6d80) passes, light grey
// (#a8aab8), ice blue and sand yellow do not.
constexpr int kLumaGap = 120;
// The share of the letter pixels of each message line that must read. Coins and the
// player are bright on purpose and may stand behind a few letters.
constexpr double kReadableShare = 0.8;

int Luma(const std::uint8_t* rgb) { return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000; }

Image Frame(const Game& game, const Sheets& sheets) {
  SoftwareCanvas canvas(kCanvasWidth, kCanvasHeight);
  Engine::Draw(game, canvas, sheets);
  return canvas.TakeImage();
}

// With SCAMPER_MESSAGE_SHOTS set to a folder, every screen measured is saved there
// (200 x 150 pixels) to be looked at.
void KeepScreen(Game& game, GameState state, const Sheets& sheets, const std::string& name) {
  const char* folder = std::getenv("SCAMPER_MESSAGE_SHOTS");
  if (!folder) return;
  const GameState kept = game.gamestate;
  game.gamestate = state;
  const auto error = SavePng(std::string(folder) + "/" + name + ".png", Frame(game, sheets));
  game.gamestate = kept;
  EXPECT_FALSE(error) << *error;
}

// The share of the letter pixels that read over `game`'s map, for the message line of
// `state` that reads worst. Lines are the bands of canvas rows that hold letters.
double ReadableShare(Game& game, GameState state, const Sheets& sheets) {
  Game letters;  // no map, no players: only the status bar and the message
  letters.gamestate = state;
  const Image mask = Frame(letters, sheets);
  const GameState kept = game.gamestate;
  game.gamestate = GameState::playing;  // the same frame without a message
  const Image under = Frame(game, sheets);
  game.gamestate = kept;
  double worst = 1.0;
  int glyph = 0, readable = 0;
  auto endLine = [&] {
    if (glyph > 0) worst = std::min(worst, static_cast<double>(readable) / glyph);
    glyph = readable = 0;
  };
  // The status bar's digits reach three rows into the map view; the messages start lower.
  for (int y = kStatusBarHeight + 3; y < kCanvasHeight; ++y) {
    const int before = glyph;
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (Luma(mask.Pixel(x, y)) < 250) continue;
      ++glyph;
      if (255 - Luma(under.Pixel(x, y)) >= kLumaGap) ++readable;
    }
    if (glyph == before) endLine();
  }
  endLine();
  return worst;
}

// Coins, lives and hazards are bright on purpose: none may lie under a message line,
// whatever the pixel count says.
bool ClashesWithLetters(TileKind kind) {
  switch (kind) {
    case TileKind::coin:
    case TileKind::life:
    case TileKind::floorHazard:
    case TileKind::leftWallHazard:
    case TileKind::rightWallHazard:
    case TileKind::ceilingHazard:
      return true;
    default:
      return false;
  }
}

// The shown coins, lives and hazards whose cells meet a line of `state`'s message.
std::vector<std::string> ObjectsUnderMessage(const Game& game, GameState state) {
  std::vector<std::string> found;
  for (const MessageLine& line : MessageLines(state)) {
    const CanvasRect rect = RectOf(line);
    const int top = rect.y - kStatusBarHeight + game.scrolly;
    const int left = rect.x + game.scrollx;
    for (int y = top / kCellSize; y <= (top + rect.height - 1) / kCellSize; ++y) {
      for (int x = left / kCellSize; x <= (left + rect.width - 1) / kCellSize; ++x) {
        const TTile* tile = game.objectgrid.At(x, y);
        if (!tile || tile->vis == 0 || !ClashesWithLetters(KindOf(tile->idx))) continue;
        found.push_back(std::string(KindName(KindOf(tile->idx))) + " at [" + std::to_string(x) +
                        ", " + std::to_string(y) + "] under \"" + std::string(line.text) + "\"");
      }
    }
  }
  return found;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Screen {
  std::string where;
  double share = 0;
  // Under the message. Only the start's view is the same in every game: at a checkpoint
  // or the exit the camera comes from wherever the player was, so only the letters'
  // contrast is measured there.
  std::vector<std::string> objects;
};

// Plays `level` alone with its solution and measures the message screens on the way.
std::vector<Screen> MessageScreens(const std::string& level, const Sheets& sheets) {
  // As in the campaign, another level follows: the exit clears the level, it does not win.
  const std::string map = test::GameDir() + "/maps/" + level + ".dat";
  const LevelFiles levels({map, map});
  Game game;
  App::NewGame(game);
  std::vector<Screen> screens;
  if (App::RunPass(game, levels, Keys{})) return screens;
  screens.push_back({"the start", ReadableShare(game, GameState::ready, sheets),
                     ObjectsUnderMessage(game, GameState::ready)});
  KeepScreen(game, GameState::ready, sheets, level + "-start");
  const fs::path solution = fs::path(SOLUTIONS_DIR) / (level + ".keys");
  const KeyTimeline timeline = TimelineOf(std::get<KeyScript>(ParseKeyScript(Slurp(solution))));
  Cell spawn = Engine::FindStart(game);
  auto next = timeline.presses.begin();
  // The spawn key of the solution comes in its first pass; the pass above stands for it.
  for (long long pass = 1; pass <= timeline.passes; ++pass) {
    Keys keys;
    if (next != timeline.presses.end() && next->pass == pass) keys = (next++)->keys;
    if (App::RunPass(game, levels, keys)) break;
    const Cell now = Engine::FindStart(game);
    if (now != spawn) {
      spawn = now;
      const int sx = game.scrollx, sy = game.scrolly;
      Engine::ScrollToStart(game);
      const std::string cell = std::to_string(now.x) + "," + std::to_string(now.y);
      screens.push_back(
          {"the checkpoint at cell " + cell, ReadableShare(game, GameState::ready, sheets), {}});
      KeepScreen(game, GameState::ready, sheets, level + "-checkpoint-" + cell);
      game.scrollx = sx;
      game.scrolly = sy;
    }
    if (game.gamestate == GameState::cleared) {
      screens.push_back({"the exit", ReadableShare(game, GameState::cleared, sheets), {}});
      KeepScreen(game, GameState::cleared, sheets, level + "-exit");
      break;
    }
  }
  return screens;
}

TEST(MessageContrast, EveryMessageReadsOverEveryLevelWhereItShows) {
  auto loaded = LoadSheets(test::GameDir() + "/gfx.png");
  ASSERT_TRUE(std::holds_alternative<Sheets>(loaded)) << std::get<std::string>(loaded);
  const Sheets& sheets = std::get<Sheets>(loaded);
  const auto listed = ListLevelFiles(test::GameDir() + "/maps");
  ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(listed));
  const auto& files = std::get<std::vector<std::string>>(listed);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    const std::string level = fs::path(file).stem().string();
    for (const Screen& screen : MessageScreens(level, sheets)) {
      EXPECT_GE(screen.share, kReadableShare)
          << "level " << level << ", " << screen.where << ": only " << screen.share * 100
          << "% of the letters of a message line stand on a map dark enough to read them";
      for (const std::string& object : screen.objects)
        ADD_FAILURE() << "level " << level << ", " << screen.where << ": " << object;
    }
  }
}

}  // namespace
}  // namespace scamper
