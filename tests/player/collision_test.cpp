#include <gtest/gtest.h>

#include "player/player.hpp"
#include "player_fixture.hpp"

namespace scamper {
namespace {

// Row 1, by column: 0 ground, 1 empty, 2 coin, 3 ground on layer 1, 4 two-state
// block on layer 1, 5 switch block on layer 1, 6 empty.
const std::vector<std::string> kCells = {
    "S......",
    "#.o1bK.",
    ".......",
};

class Collision : public ::testing::Test {
 protected:
  Collision() : w(kCells) {}
  int CellAt(int px, int py) {
    std::optional<scamper::Cell> holder;
    return CollideCell(w.game(), px, py, px, py, holder) ? 1 : 0;
  }
  test::PlayerWorld w;
};

TEST_F(Collision, SolidityFollowsTheFrameOfBothGrids) {
  EXPECT_EQ(CellAt(8 * 1, 8), 0);   // empty
  EXPECT_EQ(CellAt(8 * 2, 8), 0);   // coin
  EXPECT_EQ(CellAt(8 * 3, 8), 1);   // ground on layer 1
  EXPECT_EQ(CellAt(8 * 4, 8), 1);   // two-state block
  EXPECT_EQ(CellAt(8 * 5, 15), 1);  // switch block, an object tile
  w.game().layers[1].SwitchOff();
  EXPECT_EQ(CellAt(8 * 3, 8), 0);  // ground on a layer that is off is gone
  EXPECT_EQ(CellAt(8 * 4, 8), 1);  // the blocks stay solid
  EXPECT_EQ(CellAt(8 * 5, 8), 1);
}

TEST_F(Collision, PixelsJustLeftOrAboveTheMapLieInTheFirstCellAndFurtherOutIsSolid) {
  EXPECT_EQ(CellAt(-7, -7), 0);  // cell (0, 0): the start tile's empty terrain
  EXPECT_EQ(CellAt(-8, 8), 1);
  EXPECT_EQ(CellAt(8, -8), 1);
  EXPECT_EQ(CellAt(56, 8), 1);
  EXPECT_EQ(CellAt(8, 24), 1);
}

TEST_F(Collision, ObjectsMetAreRecordedOnceWithTheirCellCorner) {
  TPlayer p;  // standing shape
  TouchedCells touched;
  // Probes at x 16 and 24, y 2 to 16: the right ones reach the ground in column 3,
  // and both sides' object points meet the coin in cell (2, 1).
  EXPECT_TRUE(Players::Collide(w.game(), p, 20.5f, 16.0f, touched));
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(*touched.begin(), (scamper::Cell{2, 1}));
  EXPECT_EQ(w.game().objectgrid.At(2, 1)->idx, 8);
  w.game().objectgrid.At(2, 1)->vis = 0;  // a collected coin is still met, it just does nothing
  EXPECT_TRUE(Players::Collide(w.game(), p, 20.5f, 16.0f, touched));
  EXPECT_EQ(touched.size(), 1u);
}

TEST_F(Collision, HeadroomLooksEightPixelsUpOnBothSides) {
  TPlayer p;
  p.x = 20.0f;  // points (16, 9) and (24, 9): the coin's cell and ground on layer 1
  p.y = 17.0f;
  EXPECT_FALSE(Players::HasHeadroom(w.game(), p));
  p.x = 12.0f;  // (8, 9) and (16, 9): both free
  EXPECT_TRUE(Players::HasHeadroom(w.game(), p));
}

}  // namespace
}  // namespace scamper
