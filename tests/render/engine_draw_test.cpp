// The whole frame as the player sees it, rendered through the software canvas
// with sheets whose cells are flat colours that name them.

#include "render/engine_draw.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "render/player_draw.hpp"
#include "render/screenshot.hpp"
#include "render/software_canvas.hpp"
#include "support/coded_sheets.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

using test::Box;
using test::CodedSheets;
using test::FindColor;
using test::Gfx16Color;
using test::Gfx8Color;
using test::WindowBox;

constexpr int kSolidBase = 39;  // tile numbers 39.. show frames 180..

// A playing game on a w x h map whose terrain cell (x, y) shows frame 180 + y * w + x.
Game CodedMap(int w, int h) {
  Game game;
  game.gamestate = GameState::playing;
  game.lives = 10;
  game.level = 1;
  game.levelcount = 1;
  game.mapw = w;
  game.maph = h;
  game.tilegrid = TileGrid(w, h);
  game.objectgrid = TileGrid(w, h);
  TLayer::Create(game.layers);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)  // past the last tile number, frame 0
      game.tilegrid.Place(x, y).Set(std::min(kSolidBase + y * w + x, Tiles::count - 1), 0);
  return game;
}

int TerrainFrame(const Game& game, int x, int y) { return 180 + y * game.mapw + x; }

TPlayer& AddPlayer(Game& game, float x, float y, Action action, int dir) {
  TPlayer& player = game.players.emplace_back();
  player.x = x;
  player.y = y;
  player.action = action;
  player.dir = dir;
  return player;
}

void AddSprite(Game& game, int x, int y, int tileNumber, int startTime) {
  TSprite& sprite = game.sprites.emplace_back();
  sprite.x = x;
  sprite.y = y;
  sprite.idx = tileNumber;
  sprite.time = startTime;
}

// Where map pixel (px, py) lands in the window, for a w x h logical rectangle.
Box MapBox(const Game& game, int px, int py, int w, int h) {
  return WindowBox(px - game.scrollx, py + kStatusBarHeight - game.scrolly, w, h);
}

// ---------------------------------------------------------------- the map

struct CameraCase {
  const char* name;
  int mapw, maph, scrollx, scrolly;
};

void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }

class MapCamera : public testing::TestWithParam<CameraCase> {};

// Every cell lands at its map position shifted by the camera; a cell partly
// outside the view shows only its visible part, and the view keeps no stray cells.
TEST_P(MapCamera, CellsLandWhereTheCameraPutsThem) {
  const CameraCase c = GetParam();
  Game game = CodedMap(c.mapw, c.maph);
  game.scrollx = c.scrollx;
  game.scrolly = c.scrolly;
  const test::ColorCensus frame(RenderFrame(game, CodedSheets()));
  const Box view{0, 4 * kStatusBarHeight, 800, 600};
  for (int y = 0; y < c.maph; ++y) {
    for (int x = 0; x < c.mapw; ++x) {
      const Box full = MapBox(game, 8 * x, 8 * y, 8, 8);
      const Box seen{std::max(full.left, view.left), std::max(full.top, view.top),
                     std::min(full.right, view.right), std::min(full.bottom, view.bottom)};
      const auto found = frame.BoxOf(Gfx8Color(TerrainFrame(game, x, y)));
      if (seen.left >= seen.right || seen.top >= seen.bottom) {
        EXPECT_FALSE(found) << "cell " << x << "," << y << " should be out of view";
        continue;
      }
      ASSERT_TRUE(found) << "cell " << x << "," << y;
      EXPECT_EQ(*found, seen) << "cell " << x << "," << y;
      EXPECT_EQ(frame.CountOf(Gfx8Color(TerrainFrame(game, x, y))),
                (seen.right - seen.left) * (seen.bottom - seen.top));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Render, MapCamera,
    testing::Values(CameraCase{"origin", 8, 6, 0, 0},
                    CameraCase{"scrolled_by_odd_pixels", 8, 6, 3, 5},
                    CameraCase{"right_and_bottom_edges", 27, 2, 3, 0},
                    // A map smaller than the view sits against the far edges, the rest black.
                    CameraCase{"small_map_negative_offsets", 3, 2, 3 * 8 - 200, 2 * 8 - 136},
                    CameraCase{"negative_offset_not_a_multiple_of_8", 2, 2, -181, -117}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMap, SmallMapLeavesTheRestOfTheViewBlack) {
  Game game = CodedMap(3, 2);
  game.scrollx = 3 * 8 - 200;
  game.scrolly = 2 * 8 - 136;
  const Image frame = RenderFrame(game, CodedSheets());
  // The map fills the bottom-right 24 x 16 logical pixels; above and left of it is black.
  EXPECT_EQ(test::ColorAt(frame, 4 * 176 - 1, 599), test::kBlack);
  EXPECT_EQ(test::ColorAt(frame, 799, 4 * 134 - 1), test::kBlack);
  EXPECT_EQ(test::ColorAt(frame, 4 * 176, 4 * 134), Gfx8Color(TerrainFrame(game, 0, 0)));
}

TEST(RenderMap, ObjectLiesOnItsTerrainAndAnEmptyFrameShowsTheTerrain) {
  Game game = CodedMap(4, 2);
  TLayer::Create(game.layers).on = 0;
  const std::uint32_t switched = 1;
  game.objectgrid.Place(1, 0).Set(kSolidBase + 50, 0);         // frame 230
  game.objectgrid.Place(2, 0).Set(kSolidBase + 51, switched);  // off: no frame
  game.tilegrid.At(3, 1)->layer = switched;                    // terrain with no frame: black
  const Image frame = RenderFrame(game, CodedSheets());
  EXPECT_EQ(FindColor(frame, Gfx8Color(230)), MapBox(game, 8, 0, 8, 8));
  EXPECT_FALSE(FindColor(frame, Gfx8Color(TerrainFrame(game, 1, 0))));
  EXPECT_EQ(FindColor(frame, Gfx8Color(TerrainFrame(game, 2, 0))), MapBox(game, 16, 0, 8, 8));
  EXPECT_EQ(test::ColorAt(frame, 4 * 24 + 1, 4 * (14 + 8) + 1), test::kBlack);
}

// The status bar hides whatever the map, players and effects put above canvas row 14.
TEST(RenderMap, StatusBarCoversTheMapAboveRow14) {
  Game game = CodedMap(8, 6);
  game.scrolly = 12;                             // map row py shows on canvas row py + 2
  AddPlayer(game, 40, 16, Action::airborne, 1);  // canvas rows 2..17
  AddSprite(game, 60, 0, 11, 0);                 // canvas rows 2..9: hidden
  const Image frame = RenderFrame(game, CodedSheets());
  for (int y = 0; y < 4 * kStatusBarHeight; ++y) {
    for (int x = 0; x < 800; ++x) {
      const test::Rgb c = test::ColorAt(frame, x, y);
      const bool icon = c.g == 17 && c.b == 99 && c.r >= 128 && c.r <= 139;
      ASSERT_TRUE(c == test::kBlack || c == test::kWhite || icon) << x << "," << y << " " << c;
    }
  }
  EXPECT_EQ(FindColor(frame, Gfx8Color(TerrainFrame(game, 0, 1))), WindowBox(0, 14, 8, 4));
  EXPECT_EQ(FindColor(frame, Gfx16Color(3)), WindowBox(32, 14, 16, 4));
  EXPECT_FALSE(FindColor(frame, Gfx8Color(TerrainFrame(game, 0, 0))));
}

// ---------------------------------------------------------------- the cells drawn

// Records the position of every cell drawn until the status bar starts.
class MapCellRecorder final : public Canvas {
 public:
  struct Call {
    float x, y;
    int frame;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;

  void SetCanvasSize(int, int) override {}
  void SetAlphaBlending() override {}
  void Clear() override {}
  void SetOrigin(float, float) override {}
  void SetColor(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void FillRect(float, float, float, float) override { barStarted_ = true; }
  void DrawCell(const Sheet&, float x, float y, int frame) override {
    if (!barStarted_) calls.push_back({x, y, frame});
  }
  void DrawText(std::string_view, float, float) override {}

 private:
  bool barStarted_ = false;
};

// The drawn cells are exactly those whose corner passes the camera test, rows
// outer and columns inner, terrain before object, for cameras on every side.
TEST(RenderMap, DrawsTheCellsThatPassTheCameraTestInRowOrder) {
  for (const auto& [mapw, maph] : {std::pair{40, 30}, std::pair{3, 2}, std::pair{26, 19}}) {
    Game game = CodedMap(1, 1);
    game.mapw = mapw;
    game.maph = maph;
    game.tilegrid = TileGrid(mapw, maph);
    game.objectgrid = TileGrid(mapw, maph);
    for (int y = 0; y < maph; ++y) {
      for (int x = 0; x < mapw; ++x) {
        game.tilegrid.Place(x, y).Set(kSolidBase, 0);
        if ((x + y) % 3 == 0) game.objectgrid.Place(x, y).Set(kSolidBase + 1, 0);
      }
    }
    const Sheets sheets = CodedSheets();
    for (int scrolly = -150; scrolly <= 8 * maph + 20; scrolly += 7) {
      for (int scrollx = -215; scrollx <= 8 * mapw + 20; scrollx += 9) {
        game.scrollx = scrollx;
        game.scrolly = scrolly;
        std::vector<MapCellRecorder::Call> expected;
        for (int y = 0; y < maph; ++y) {
          for (int x = 0; x < mapw; ++x) {
            const int px = 8 * x, py = 8 * y;
            if (px < scrollx - 8 || px >= scrollx + 200 || py < scrolly - 8 || py >= scrolly + 150)
              continue;
            expected.push_back({float(px), float(py), 180});
            if ((x + y) % 3 == 0) expected.push_back({float(px), float(py), 181});
          }
        }
        MapCellRecorder recorder;
        Engine::Draw(game, recorder, sheets);
        ASSERT_EQ(recorder.calls, expected)
            << "map " << mapw << "x" << maph << " scroll " << scrollx << "," << scrolly;
      }
    }
  }
}

// ---------------------------------------------------------------- players and effects

struct PoseCase {
  Action action;
  int dir;
  int time;   // the player's own clock stamp
  int clock;  // the game's
  int cell;
};

void PrintTo(const PoseCase& c, std::ostream* out) {
  *out << "action " << static_cast<int>(c.action) << " dir " << c.dir << " time " << c.time
       << " clock " << c.clock << " -> cell " << c.cell;
}

class PlayerPose : public testing::TestWithParam<PoseCase> {};

TEST_P(PlayerPose, ShowsTheCellOfItsActionDirectionAndPhase) {
  const PoseCase c = GetParam();
  Game game = CodedMap(30, 20);
  game.clock = c.clock;
  game.scrollx = 16;
  game.scrolly = 8;
  AddPlayer(game, 80, 64, c.action, c.dir).time = c.time;
  const Image frame = RenderFrame(game, CodedSheets());
  // Centred on x, standing on y: the 16 x 16 image spans x - 8 .. x + 7, y - 16 .. y - 1.
  EXPECT_EQ(FindColor(frame, Gfx16Color(c.cell)), MapBox(game, 72, 48, 16, 16));
}

INSTANTIATE_TEST_SUITE_P(
    Render, PlayerPose,
    testing::Values(
        // Walking cycles 0, 1, 0, 2 every 7 steps of its own time.
        PoseCase{Action::walking, 1, 0, 99, 0}, PoseCase{Action::walking, 1, 7, 0, 1},
        PoseCase{Action::walking, 1, 20, 0, 0}, PoseCase{Action::walking, 1, 21, 0, 2},
        PoseCase{Action::walking, 1, 28, 0, 0}, PoseCase{Action::walking, 0, 6, 0, 8},
        PoseCase{Action::walking, 0, 13, 0, 9}, PoseCase{Action::walking, 0, 27, 0, 10},
        // Spinning cycles 4, 5, 6 every 5 steps of the game's clock.
        PoseCase{Action::spinning, 1, 0, 0, 4}, PoseCase{Action::spinning, 1, 0, 9, 5},
        PoseCase{Action::spinning, 1, 0, 10, 6}, PoseCase{Action::spinning, 1, 77, 15, 4},
        PoseCase{Action::spinning, 0, 0, 14, 14},
        // A finished player keeps the airborne pose.
        PoseCase{Action::finished, 1, 0, 0, 3}, PoseCase{Action::finished, 0, 0, 0, 11},
        PoseCase{Action::airborne, 1, 0, 0, 3}, PoseCase{Action::airborne, 0, 0, 0, 11},
        PoseCase{Action::diving, 1, 0, 0, 7}, PoseCase{Action::diving, 0, 0, 0, 15},
        PoseCase{Action::sliding, 1, 0, 0, 16}, PoseCase{Action::sliding, 0, 0, 0, 17},
        PoseCase{Action::dying, 1, 0, 0, 18}, PoseCase{Action::dying, 0, 0, 0, 20},
        PoseCase{Action::dead, 1, 0, 0, 19}, PoseCase{Action::dead, 0, 0, 0, 21}));

// Positions are kept at window resolution: a quarter logical pixel is one window pixel.
TEST(RenderPlayers, FractionalPositionsMoveByWindowPixels) {
  Game game = CodedMap(30, 20);
  AddPlayer(game, 50, 44, Action::airborne, 1);
  const Box whole = *FindColor(RenderFrame(game, CodedSheets()), Gfx16Color(3));
  game.players[0].y = 44.25f;
  game.players[0].x = 50.5f;
  const Box shifted = *FindColor(RenderFrame(game, CodedSheets()), Gfx16Color(3));
  EXPECT_EQ(whole, MapBox(game, 42, 28, 16, 16));
  EXPECT_EQ(shifted, (Box{whole.left + 2, whole.top + 1, whole.right + 2, whole.bottom + 1}));
}

TEST(RenderPlayers, NewerPlayersCoverOlderOnesAndEffectsCoverPlayers) {
  Game game = CodedMap(30, 20);
  game.clock = 12;
  AddPlayer(game, 40, 40, Action::dead, 1);      // an old body: cell 19
  AddPlayer(game, 44, 40, Action::airborne, 0);  // the player under control: cell 11
  AddSprite(game, 36, 30, 9, 10);                // coin sparkle, first frame: 132
  AddSprite(game, 40, 30, 11, 12);               // newer life sparkle: 140, over the first
  AddSprite(game, 20, 20, 9, -20);               // finished: nothing
  const Image frame = RenderFrame(game, CodedSheets());
  EXPECT_EQ(FindColor(frame, Gfx16Color(19)), MapBox(game, 32, 24, 4, 16));
  EXPECT_EQ(FindColor(frame, Gfx16Color(11)), MapBox(game, 36, 24, 16, 16));
  EXPECT_EQ(FindColor(frame, Gfx8Color(132)), MapBox(game, 36, 30, 4, 8));
  EXPECT_EQ(FindColor(frame, Gfx8Color(140)), MapBox(game, 40, 30, 8, 8));
  for (int f = 133; f <= 135; ++f) EXPECT_FALSE(FindColor(frame, Gfx8Color(f))) << f;
}

TEST(RenderEffects, AnimateFromTheirStartAndVanishWithTheirLayer) {
  Game game = CodedMap(30, 20);
  AddSprite(game, 40, 40, 7, 100);  // wall-turn effect facing right: 124..127
  for (const auto& [clock, frame] : {std::pair{100, 124}, {104, 124}, {105, 125}, {119, 127}}) {
    game.clock = clock;
    EXPECT_EQ(FindColor(RenderFrame(game, CodedSheets()), Gfx8Color(frame)),
              MapBox(game, 40, 40, 8, 8))
        << "clock " << clock;
  }
  game.clock = 120;
  EXPECT_FALSE(FindColor(RenderFrame(game, CodedSheets()), Gfx8Color(127)));
  game.clock = 101;
  game.layers[0].on = 0;
  EXPECT_FALSE(FindColor(RenderFrame(game, CodedSheets()), Gfx8Color(124)));
}

// ---------------------------------------------------------------- status bar and messages

struct Text {
  std::string text;
  float x, y;
};

struct HudCase {
  const char* name;
  GameState state;
  int clock, lives, coins, level, levelcount;
  int lifeIcon, coinIcon;
  std::vector<Text> texts;  // every text of the frame
};

void PrintTo(const HudCase& c, std::ostream* out) { *out << c.name; }

class StatusAndMessages : public testing::TestWithParam<HudCase> {};

// On an empty map the frame is exactly the two icons and the expected texts,
// drawn with the built-in font at their places.
TEST_P(StatusAndMessages, ShowExactlyTheseTextsAndIcons) {
  const HudCase c = GetParam();
  Game game = CodedMap(0, 0);
  game.gamestate = c.state;
  game.clock = c.clock;
  game.lives = c.lives;
  game.coins = c.coins;
  game.level = c.level;
  game.levelcount = c.levelcount;
  const Sheets sheets = CodedSheets();

  SoftwareCanvas expected;
  expected.SetCanvasSize(200, 150);
  expected.SetAlphaBlending();
  expected.DrawCell(sheets.gfx8, 3, 3, c.lifeIcon);
  expected.DrawCell(sheets.gfx8, 189, 3, c.coinIcon);
  for (const Text& t : c.texts) expected.DrawText(t.text, t.x, t.y);

  const Image frame = RenderFrame(game, sheets);
  int differing = 0;
  for (std::size_t i = 0; i < frame.rgba.size(); ++i)
    differing += frame.rgba[i] != expected.image().rgba[i];
  EXPECT_EQ(differing, 0);
}

std::vector<Text> Bar(std::string lives, std::string coins, std::string level,
                      std::vector<Text> message = {}) {
  std::vector<Text> texts = {{lives, 14, 1}, {coins, 170, 1}, {"Level: " + level, 51, 1}};
  texts.insert(texts.end(), message.begin(), message.end());
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Render, StatusAndMessages,
    testing::Values(
        HudCase{"playing", GameState::playing, 0, 10, 7, 1, 3, 136, 128, Bar("10", "07", " 1/ 3")},
        HudCase{"icons_second_frame", GameState::playing, 19, 3, 0, 3, 12, 137, 129,
                Bar("3", "00", " 3/12")},
        HudCase{"icons_last_frame", GameState::nextlevel, 39, 123, 99, 12, 12, 139, 131,
                Bar("123", "99", "12/12")},
        HudCase{"icons_back_to_first", GameState::newgame, 40, 0, 42, 107, 5, 136, 128,
                Bar("0", "42", "07/ 5")},
        HudCase{"ready", GameState::ready, 0, 10, 0, 1, 2, 136, 128,
                Bar("10", "00", " 1/ 2",
                    {{"press UP to scroll", 29, 44},
                     {"to spawn point", 45, 60},
                     {"press LEFT or RIGHT", 24, 80},
                     {"to spawn", 68, 96}})},
        HudCase{"cleared", GameState::cleared, 0, 10, 0, 1, 2, 136, 128,
                Bar("10", "00", " 1/ 2",
                    {{"press LEFT or RIGHT", 24, 62}, {"to go to next level", 24, 78}})},
        HudCase{"gameover", GameState::gameover, 0, 0, 0, 1, 2, 136, 128,
                Bar("0", "00", " 1/ 2", {{"GAME OVER", 63, 60}, {"press UP to restart", 24, 80}})},
        HudCase{"won", GameState::won, 0, 10, 0, 2, 2, 136, 128,
                Bar("10", "00", " 2/ 2", {{"YOU WON!", 68, 60}, {"press ESC to quit", 34, 80}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scamper
