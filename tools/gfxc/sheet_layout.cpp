/*
 * Maps picture ids to squares of the sheet and builds the list of pictures that must be drawn.
 * Both kinds are numbered row by row from the top left over the same area, so one pixel can belong
 * to a frame and to a cell. The list joins a fixed table of player roles with roles gathered from
 * the tile catalogue.
 */
#include "sheet_layout.hpp"

#include <array>
#include <map>

#include "world/tile_catalogue.hpp"

namespace gfxc {
namespace {

constexpr int kFrameSize = 8;
constexpr int kCellSize = 16;
constexpr int kFrameCount = 256;
constexpr int kCellCount = 22;

// Indexed by cell number, so the order is part of the sheet's layout: cells 8 to 15 are the
// left-facing counterparts of 0 to 7.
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

// Each frame a tile shows in any of its states, with the role the tile gives it.
std::map<int, std::string> FrameRoles() {
  using scamper::TileInfo;
  std::map<int, std::string> roles;
  for (int tile = 0; tile < scamper::Tiles::count; ++tile) {
    const TileInfo& info = scamper::TileInfoOf(tile);
    if (info.kind == scamper::TileKind::frameZero || tile == scamper::Tiles::openAir) continue;
    const std::string name(info.name);
    // emplace keeps an existing entry, so a frame shared by several tiles is named after the first
    // of them; a base of 128 with 4 frames claims 128 to 131.
    for (int i = 0; i < info.frames; ++i) roles.emplace(info.base + i, name);
    if (info.offFrame) roles.emplace(info.base + 1, name + ", layer off");
    if (info.spent == scamper::WhenSpent::nextFrame)
      roles.emplace(info.base + 1, name + ", reached");
  }
  return roles;
}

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
  // 16 frames or 8 cells to a row: frame 130 lies at x 16, y 64, and cell 11 at x 48, y 16.
  const int across = kSheetSize / size;
  return {size * (id.number % across), size * (id.number / across), size};
}

std::vector<Requirement> RequiredPictures() {
  std::vector<Requirement> required;
  for (int cell = 0; cell < kCellCount; ++cell) {
    required.push_back({{PictureKind::kCell, cell}, std::string(kCellRoles[cell])});
  }
  for (auto& [frame, role] : FrameRoles()) {
    required.push_back({{PictureKind::kFrame, frame}, std::move(role)});
  }
  return required;
}

}  // namespace gfxc
