#pragma once
// Where each picture lies on the 128 x 128 sheet, and which pictures the game draws.

#include <string>
#include <string_view>
#include <vector>

namespace gfxc {

inline constexpr int kSheetSize = 128;

// 8x8 frames (tiles, icons, effects) and 16x16 cells (the player's poses) share one sheet.
enum class PictureKind { kFrame, kCell };

struct PictureId {
  PictureKind kind = PictureKind::kFrame;
  int number = 0;

  friend bool operator==(const PictureId&, const PictureId&) = default;
};

struct Region {
  int x = 0;
  int y = 0;
  int size = 0;
};

int PictureSize(PictureKind kind);
// How many pictures of that kind the game knows: 256 frames, 22 player cells.
int PictureCount(PictureKind kind);
std::string_view KindName(PictureKind kind);
// "frame 128", "cell 3".
std::string Name(const PictureId& id);
Region RegionOf(const PictureId& id);

struct Requirement {
  PictureId id;
  std::string role;
};

// Every picture the game can draw and what it stands for: the player's cells, and each
// frame a tile of the catalogue shows, named after its tile ("switch, floor, layer off").
// Frame 0, which unused tiles show, lies under the first player cell; the empty tile's
// frame is blank on purpose.
std::vector<Requirement> RequiredPictures();

}  // namespace gfxc
