/*
 * Builds map files byte by byte and checks what Engine::Load makes of them, both from memory and
 * from files in a temporary folder. Load returns an empty optional on success and a MapError
 * otherwise, so ASSERT_FALSE on its result means the map was accepted. Well-formed maps are
 * checked cell by cell in the fixture's Game; malformed ones must yield the right message. The
 * sizes and offsets used throughout follow from the record layout: a 12-byte header, 2 bytes for
 * each layer, then the cells row by row.
 */
#include "world/map_loader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_map.hpp"
#include "world/byte_source.hpp"
#include "world/game.hpp"
#include "world/level_codec.hpp"

namespace scamper {
namespace {

using test::Bytes;
using test::PutCell;
using test::PutCellWithObject;
using test::PutInt32;
using test::TempDir;

// Writes only the three header integers, 12 bytes, and checks none of them. Callers append layer
// records and cells themselves, so a header can promise more than the file delivers.
Bytes Header(int w, int h, int layers) {
  Bytes out;
  PutInt32(out, w);
  PutInt32(out, h);
  PutInt32(out, layers);
  return out;
}

// A 2 x 1 map with one layer: a start tile over tile 40, then plain tile 40.
Bytes TwoCellMap(int objectFlag = 1) {
  Bytes out = Header(2, 1, 1);
  out.insert(out.end(), {0, 0});
  PutCellWithObject(out, 40, 0, 0, 0, objectFlag);
  PutCell(out, 40, 0);
  return out;
}

class MapLoad : public ::testing::Test {
 protected:
  // Loads a map file's bytes held in memory, named "m.dat".
  std::optional<MapError> LoadBytes(const Bytes& bytes) {
    // Reads from the first byte on every call, while the fixture's game is kept, so a test can
    // load several maps into it in turn.
    ByteSource in(bytes);
    return Engine::Load(game, in, "m.dat");
  }
  TempDir dir;
  Game game;
};

TEST_F(MapLoad, ReadsTheDocumentedExampleByteForByte) {
  const Bytes bytes = TwoCellMap();
  // 12 header bytes, 2 for the layer, 11 for the cell with an object and 6 for the plain cell make
  // 31.
  ASSERT_EQ(bytes.size(), 31u);
  ASSERT_FALSE(LoadBytes(bytes));
  EXPECT_EQ(game.mapw, 2);
  EXPECT_EQ(game.maph, 1);
  ASSERT_EQ(game.layers.size(), 1u);
  for (int x = 0; x < 2; ++x) {
    const TTile* terrain = game.tilegrid.At(x, 0);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->idx, 40);
    EXPECT_EQ(terrain->layer, 0u);
    EXPECT_EQ(terrain->vis, 1);
  }
  ASSERT_NE(game.objectgrid.At(0, 0), nullptr);
  EXPECT_EQ(game.objectgrid.At(0, 0)->idx, 0);
  EXPECT_EQ(game.objectgrid.At(1, 0), nullptr);
}

TEST_F(MapLoad, AnyNonZeroObjectFlagReadsAnObject) {
  // The value 1 is covered by the test above. If a flag of 2 or 255 were taken as "no object", the
  // object's bytes would be read as the next cell, so tile 40 at column 1 also shows that the
  // reader kept its place.
  for (int flag : {2, 255}) {
    ASSERT_FALSE(LoadBytes(TwoCellMap(flag))) << flag;
    ASSERT_NE(game.objectgrid.At(0, 0), nullptr);
    EXPECT_EQ(game.tilegrid.At(1, 0)->idx, 40);
  }
}

TEST_F(MapLoad, CellsAreRowMajorAndLayersKeepTheirBytes) {
  Bytes out = Header(3, 2, 2);
  out.insert(out.end(), {5, 1, 0, 0});
  for (int i = 0; i < 6; ++i) {
    // Record 4 lands at column 1, row 1 of the 3-wide map, since 4 = 1 * 3 + 1. Its object sits on
    // layer 1 while its terrain is on layer 0, so mixing up the two layer fields would be noticed.
    if (i == 4) {
      PutCellWithObject(out, 50 + i, i % 2, 0, 1);
    } else {
      PutCell(out, 50 + i, i % 2);
    }
  }
  out.insert(out.end(), {0xde, 0xad});  // trailing bytes are never read
  ASSERT_FALSE(LoadBytes(out));
  EXPECT_EQ(game.tilegrid.At(0, 1)->idx, 53);  // the fourth record
  EXPECT_EQ(game.tilegrid.At(0, 1)->layer, 1u);
  EXPECT_EQ(game.objectgrid.At(1, 1)->layer, 1u);
  const TLayer& first = game.layers[0];
  EXPECT_EQ(first.ground, 5);
  EXPECT_EQ(first.autoon, 1);
  EXPECT_EQ(first.on, 1);
  EXPECT_EQ(first.backon, 0);
  EXPECT_EQ(game.layers[1].id, 1);
}

TEST_F(MapLoad, ReloadingBringsBackCollectedTiles) {
  const std::string path = dir.Write("m.dat", TwoCellMap());
  ASSERT_FALSE(Engine::Load(game, path));
  // Changes both kinds of state that play alters, an object's visibility and a layer's switch, so
  // the second load has to restore each of them.
  game.objectgrid.At(0, 0)->vis = 0;
  game.layers[0].SwitchOff();
  ASSERT_FALSE(Engine::Load(game, path));
  EXPECT_EQ(game.objectgrid.At(0, 0)->vis, 1);
  EXPECT_EQ(game.layers[0].on, 1);
}

// One malformed map together with the text its error must contain; the name only labels a failing
// case.
struct BadMap {
  const char* name;
  Bytes bytes;
  const char* message;  // expected part of the message
};

// Keeps the first bytes of a map. The count must not exceed the map's size, because resize would
// then append zero bytes instead of cutting.
Bytes Truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Appends one layer record whatever count the header gives. With a layer count of 0 or -1 the file
// therefore still holds enough bytes for its cell, and the count itself is reported rather than an
// early end.
Bytes WithCells(Bytes header, std::initializer_list<std::pair<int, int>> cells) {
  header.insert(header.end(), {0, 0});
  for (auto [tile, layer] : cells) PutCell(header, tile, layer);
  return header;
}

// The cuts are offsets into the 31-byte map: 10 falls inside the third header integer, 13 after
// one of the two layer bytes, and 29 four bytes into the second cell, which starts at 25. The bad
// layer index case keeps 25 of its 26 bytes, so it ends one byte short. The side of 50000 gives
// 2,500,000,000 cells, more than a signed 32-bit integer can count.
std::vector<BadMap> BadMaps() {
  Bytes noStart = Header(1, 1, 1);
  noStart.insert(noStart.end(), {0, 0});
  PutCell(noStart, 40, 0);
  Bytes badObjectLayer = Header(1, 1, 1);
  badObjectLayer.insert(badObjectLayer.end(), {0, 0});
  // The terrain is on layer 0, which exists, so only the object's layer 1 can be the cause of the
  // error.
  PutCellWithObject(badObjectLayer, 40, 0, 0, 1);
  return {
      {"empty file", {}, kStreamReadError},
      {"header cut short", Truncated(TwoCellMap(), 10), kStreamReadError},
      {"layer record cut short", Truncated(TwoCellMap(), 13), kStreamReadError},
      {"cell record cut short", Truncated(TwoCellMap(), 29), kStreamReadError},
      {"huge size promised by a 12-byte file", Header(50000, 50000, 1), kStreamReadError},
      {"huge layer count", Header(1, 1, 0x7fffffff), kStreamReadError},
      {"no layer", WithCells(Header(1, 1, 0), {{40, 0}}), "layer count 0 is below 1"},
      {"negative layer count", WithCells(Header(1, 1, -1), {{40, 0}}), "layer count -1 is below 1"},
      {"zero width", WithCells(Header(0, 5, 1), {}), "has no cells"},
      {"negative height", WithCells(Header(2, -1, 1), {}), "has no cells"},
      // Read before judged: a file that ends early says so, whatever its header holds.
      {"no layer, then the end", Header(1, 1, 0), kStreamReadError},
      {"zero width, then the end", Header(0, 1, 1), kStreamReadError},
      {"bad layer index, then the end",
       Truncated(WithCells(Header(2, 1, 1), {{40, 7}, {40, 0}}), 25), kStreamReadError},
      {"terrain layer too big", WithCells(Header(1, 1, 1), {{40, 1}}),
       "cell [0, 0]: terrain layer 1 is not one of the layers 0..0"},
      {"negative terrain layer", WithCells(Header(1, 1, 1), {{40, -1}}), "terrain layer -1"},
      {"object layer too big", badObjectLayer, "object layer 1"},
      {"no start tile", noStart, "no start tile"},
  };
}

TEST_F(MapLoad, RejectsBadFilesWithAMessageAndLeavesTheGameAlone) {
  const std::string good = dir.Write("good.dat", TwoCellMap());
  ASSERT_FALSE(Engine::Load(game, good));
  // All cases run against the same loaded game. The 2-wide, one-layer map must still be there
  // after each refusal, so a load that changed the game before failing is caught at the case that
  // did it.
  for (const BadMap& bad : BadMaps()) {
    const auto error = LoadBytes(bad.bytes);
    ASSERT_TRUE(error) << bad.name;
    EXPECT_EQ(error->level, "m.dat") << bad.name;
    EXPECT_NE(error->problem.find(bad.message), std::string::npos)
        << bad.name << ": " << error->problem;
    EXPECT_EQ(game.mapw, 2) << bad.name;
    EXPECT_EQ(game.layers.size(), 1u) << bad.name;
  }
}

// The same words wherever the map comes from, after the file's name.
TEST_F(MapLoad, AnEarlyEndSaysExactlyThatAndNamesTheFile) {
  // The first cell record starts at byte 14, so keeping 20 bytes ends the file inside it.
  const std::string path = dir.Write("cut.dat", Truncated(TwoCellMap(), 20));
  const auto error = Engine::Load(game, path);
  ASSERT_TRUE(error);
  EXPECT_EQ(FormatMapError(*error), path + ": Error reading from stream");
  const auto inMemory = LoadBytes(Truncated(TwoCellMap(), 20));
  ASSERT_TRUE(inMemory);
  EXPECT_EQ(FormatMapError(*inMemory), "m.dat: Error reading from stream");
}

TEST_F(MapLoad, EntriesThatCannotBeOpenedNameTheFile) {
  const std::string missing = (dir.path() / "gone.dat").string();
  auto error = Engine::Load(game, missing);
  ASSERT_TRUE(error);
  EXPECT_EQ(FormatMapError(*error), missing + ": missing");

  // A folder exists and can even be opened for reading on POSIX systems, so it needs a different
  // message from a missing file.
  const std::string folder = (dir.path() / "bonus.dat").string();
  std::filesystem::create_directory(folder);
  error = Engine::Load(game, folder);
  ASSERT_TRUE(error);
  EXPECT_EQ(FormatMapError(*error), folder + ": is a folder, not a file");
}

// A map larger than the budget is refused by its header, before anything is
// allocated for it. The file is sparse: it holds the bytes a 6000 x 6000 map needs
// (216 MB, within the size a map file may have) without taking them on disk.
TEST_F(MapLoad, AMapOverTheMemoryBudgetIsRefusedBeforeItIsRead) {
  Bytes header = Header(6000, 6000, 1);
  header.insert(header.end(), {0, 0});
  const std::string path = dir.Write("huge.dat", header);
  // Extends the 14 written bytes to 216,000,014, the exact length such a map would have, so the
  // file's length gives no reason to refuse it. The ull suffix keeps the product in 64 bits.
  std::filesystem::resize_file(path, 14 + 6ull * 6000 * 6000);
  const auto error = Engine::Load(game, path);
  ASSERT_TRUE(error);
  const std::string message = FormatMapError(*error);
  EXPECT_NE(message.find(path + ": map size 6000 x 6000"), std::string::npos) << message;
  EXPECT_NE(message.find("more than the 512 MB"), std::string::npos) << message;
  // These two sizes bracket the budget: a square map of side 4096 with one layer fits, while one
  // of side 6000 does not.
  EXPECT_GT(MapBytesNeeded({6000, 6000, 1}), kMapBudgetBytes);
  EXPECT_LT(MapBytesNeeded({4096, 4096, 1}), kMapBudgetBytes);
}

// Something that is not a plain file is refused before anything is read from it:
// a pipe would otherwise wait for a writer for ever.
TEST_F(MapLoad, APipeIsRefusedWithoutReadingIt) {
  const std::string path = (dir.path() / "pipe.dat").string();
  // The owner may read and write the pipe, so a refusal cannot come from its permissions.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const auto error = Engine::Load(game, path);
  ASSERT_TRUE(error);
  EXPECT_EQ(FormatMapError(*error), path + ": is a FIFO (named pipe), not a file");
}

}  // namespace
}  // namespace scamper
