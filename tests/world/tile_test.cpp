#include "world/tile.hpp"

#include <gtest/gtest.h>

namespace scamper {
namespace {

// One row of the table: time is the step at which the tile's animation began and clock is the
// current step. Only their difference reaches FrameOf.
struct FrameCase {
  int idx;
  int time;
  int vis;
  int layerOn;
  int clock;
  int frame;
};

class TileFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TileFrame, MatchesTheTableOfFrames) {
  const FrameCase& c = GetParam();
  // For tile 11 started at step 100, clock 105 gives age 5 and frame 141; at clock 110 the age is
  // 10 and the effect is over.
  EXPECT_EQ(FrameOf(c.idx, c.layerOn != 0, c.vis != 0, c.clock - c.time), c.frame)
      << "tile " << c.idx << " vis " << c.vis << " on " << c.layerOn << " clock " << c.clock;
}

TEST(Tile, ShowsTheFrameOfItsOwnLayer) {
  LayerList layers;
  TLayer::Create(layers);
  TLayer::Create(layers).SwitchOff();
  TTile tile;
  // Layer 1 is off, so tile 29 shows 161; moving the tile to layer 0, which is on, gives 160.
  tile.Set(29, 1);
  EXPECT_EQ(tile.vis, 1);
  EXPECT_EQ(tile.GetFrame(0, layers), 161);
  tile.layer = 0;
  EXPECT_EQ(tile.GetFrame(0, layers), 160);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileFrame,
                         ::testing::Values(
                             // Looping start tile: a frame every 5 steps, wrapping after 4.
                             FrameCase{0, 0, 1, 1, 0, 76}, FrameCase{0, 0, 1, 1, 4, 76},
                             FrameCase{0, 0, 1, 1, 5, 77}, FrameCase{0, 0, 1, 1, 19, 79},
                             FrameCase{0, 0, 1, 1, 20, 76}, FrameCase{1, 0, 1, 1, 7, 93},
                             // Coins vanish once collected, even on a layer that is on.
                             FrameCase{8, 0, 1, 1, 12, 130}, FrameCase{8, 0, 0, 1, 12, -1},
                             FrameCase{10, 0, 1, 1, 31, 138}, FrameCase{10, 0, 0, 1, 31, -1},
                             FrameCase{9, 0, 0, 1, 0, -1},
                             // One-shot effects count from their own start and end for good.
                             FrameCase{11, 100, 1, 1, 104, 140}, FrameCase{11, 100, 1, 1, 105, 141},
                             FrameCase{11, 100, 1, 1, 110, -1}, FrameCase{2, 7, 1, 1, 36, 101},
                             FrameCase{3, 7, 1, 1, 37, -1}, FrameCase{7, 0, 1, 1, 19, 127},
                             FrameCase{5, 0, 1, 1, 1000, -1},
                             // Checkpoint: reached shows 143, and nothing on a layer that is off.
                             FrameCase{12, 0, 1, 1, 3, 142}, FrameCase{12, 0, 0, 1, 3, 143},
                             FrameCase{12, 0, 0, 0, 3, -1},
                             // Hazards, switches, blocks, solid and scenery ranges.
                             FrameCase{13, 0, 1, 1, 0, 144}, FrameCase{28, 0, 1, 1, 0, 159},
                             FrameCase{29, 0, 1, 1, 0, 160}, FrameCase{29, 0, 0, 0, 0, 161},
                             FrameCase{33, 0, 1, 1, 0, 168}, FrameCase{33, 0, 1, 0, 0, 169},
                             FrameCase{38, 0, 1, 1, 0, 178}, FrameCase{38, 0, 1, 0, 0, 179},
                             FrameCase{39, 0, 1, 1, 0, 180}, FrameCase{98, 0, 1, 1, 0, 239},
                             FrameCase{98, 0, 1, 0, 0, -1}, FrameCase{99, 0, 1, 1, 0, 240},
                             FrameCase{114, 0, 1, 1, 0, 255}, FrameCase{115, 0, 1, 1, 0, 0},
                             FrameCase{255, 0, 1, 1, 0, 0}, FrameCase{255, 0, 1, 0, 0, -1},
                             // Key signs show the frames after the first 256.
                             FrameCase{116, 0, 1, 1, 0, 256}, FrameCase{119, 0, 1, 1, 0, 259},
                             FrameCase{119, 0, 1, 0, 0, -1}, FrameCase{120, 0, 1, 1, 0, 0},
                             FrameCase{13, 0, 1, 0, 0, -1}));

// Tests both sides of each boundary, plus -1, the value for no frame.
TEST(SolidFrames, AreExactly168To239) {
  EXPECT_FALSE(IsSolidFrame(-1));
  EXPECT_FALSE(IsSolidFrame(167));
  EXPECT_TRUE(IsSolidFrame(168));
  EXPECT_TRUE(IsSolidFrame(239));
  EXPECT_FALSE(IsSolidFrame(240));
}

// The collision probes' shortcut answers as the frame itself does, for every tile in every
// state, over several cycles of every animation and before a clock's start.
TEST(SolidFrames, ShownAsTheFrameSays) {
  for (int tile = 0; tile < Tiles::count; ++tile) {
    for (const bool layerOn : {false, true}) {
      for (const bool visible : {false, true}) {
        for (std::int64_t elapsed = -20; elapsed < 400; ++elapsed) {
          const bool solid = IsSolidFrame(FrameOf(tile, layerOn, visible, elapsed));
          ASSERT_EQ(ShowsSolidFrame(tile, layerOn, visible, elapsed), solid)
              << "tile " << tile << " on " << layerOn << " visible " << visible << " at "
              << elapsed;
          TTile onLayer1;
          onLayer1.Set(tile, 1);
          onLayer1.vis = visible ? 1 : 0;
          const LayerList layers{TLayer{}, TLayer{.on = layerOn ? 1 : 0}};
          ASSERT_EQ(onLayer1.ShowsSolid(elapsed, layers), solid)
              << "the tile " << tile << " on " << layerOn << " visible " << visible << " at "
              << elapsed;
        }
      }
    }
  }
}

}  // namespace
}  // namespace scamper
