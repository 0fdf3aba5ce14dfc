#include "sheet_layout.hpp"

#include <array>

namespace gfxc {
namespace {

constexpr int kFrameSize = 8;
constexpr int kCellSize = 16;
constexpr int kFrameCount = 256;
constexpr int kCellCount = 22;

constexpr std::array<std::string_view, kCellCount> kCellRoles = {
    "walking right, passing",
    "walking right, stride",
    "walking right, other stride",
    "airborne right",
    "spinning right, 1 of 3",
    "spinning right, 2 of 3",
    "spinning right, 3 of 3",
    "diving right",
    "walking left, passing",
    "walking left, stride",
    "walking left, other stride",
    "airborne left",
    "spinning left, 1 of 3",
    "spinning left, 2 of 3",
    "spinning left, 3 of 3",
    "diving left",
    "sliding right",
    "sliding left",
    "dying right",
    "dead right",
    "dying left",
    "dead left",
};

struct FrameRange {
  int first;
  int last;
  std::string_view role;
};

// The frames outside the player cells that the game's tiles, effects and icons show.
constexpr FrameRange kFrameRoles[] = {
    {76, 79, "start marker"},
    {92, 95, "exit"},
    {96, 101, "dust puff, facing left"},
    {102, 107, "landing dust, facing left"},
    {108, 111, "wall-turn puff, facing left"},
    {112, 117, "dust puff, facing right"},
    {118, 123, "landing dust, facing right"},
    {124, 127, "wall-turn puff, facing right"},
    {128, 131, "coin"},
    {132, 135, "coin sparkle"},
    {136, 139, "extra life"},
    {140, 141, "extra-life sparkle"},
    {142, 142, "checkpoint, not reached"},
    {143, 143, "checkpoint, reached"},
    {144, 147, "floor hazard"},
    {148, 151, "hazard on a wall at the left"},
    {152, 155, "hazard on a wall at the right"},
    {156, 159, "ceiling hazard"},
    {160, 161, "floor switch"},
    {162, 163, "switch on a wall at the left"},
    {164, 165, "switch on a wall at the right"},
    {166, 167, "ceiling switch"},
    {168, 169, "switch block"},
    {170, 179, "two-state block"},
    {180, 239, "solid terrain"},
    {240, 240, "scenery"},
    // 241 is open air: the empty cells of every level, blank from the first frame.
    {242, 255, "scenery"},
};

}  // namespace

int PictureSize(PictureKind kind) { return kind == PictureKind::kFrame ? kFrameSize : kCellSize; }

int PictureCount(PictureKind kind) {
  return kind == PictureKind::kFrame ? kFrameCount : kCellCount;
}

std::string_view KindName(PictureKind kind) {
  return kind == PictureKind::kFrame ? "frame" : "cell";
}

std::string Name(const PictureId& id) {
  return std::string(KindName(id.kind)) + " " + std::to_string(id.number);
}

Region RegionOf(const PictureId& id) {
  const int size = PictureSize(id.kind);
  const int across = kSheetSize / size;
  return {size * (id.number % across), size * (id.number / across), size};
}

std::vector<Requirement> RequiredPictures() {
  std::vector<Requirement> required;
  for (int cell = 0; cell < kCellCount; ++cell) {
    required.push_back({{PictureKind::kCell, cell}, kCellRoles[cell]});
  }
  for (const FrameRange& range : kFrameRoles) {
    for (int frame = range.first; frame <= range.last; ++frame) {
      required.push_back({{PictureKind::kFrame, frame}, range.role});
    }
  }
  return required;
}

}  // namespace gfxc
