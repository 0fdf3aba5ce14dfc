#pragma once
// The palette: every tile of the catalogue that a level uses, grouped by kind under a
// heading, each shown with its first frame. Laid out once in the panel's coordinates.

#include <optional>
#include <string_view>
#include <vector>

namespace scamper::editwin {

struct PaletteGroup {
  std::string_view heading;
  std::vector<int> tiles;
};

struct PaletteSlot {
  int tile = 0;
  int x = 0, y = 0;  // window pixels of the tile's top-left corner
};

struct PaletteHeading {
  std::string_view text;
  int x = 0, y = 0;
};

struct PaletteLayout {
  std::vector<PaletteHeading> headings;
  std::vector<PaletteSlot> slots;
  int bottom = 0;  // first window row below the palette
};

inline constexpr int kPaletteTile = 16;  // window pixels a tile is shown at (2x)
inline constexpr int kPalettePitch = 18;

// Tiles 0..114 in catalogue order, in groups of kinds; the unused numbers are left out.
std::vector<PaletteGroup> PaletteGroups();

const PaletteLayout& Palette();

// The tile whose slot holds the window point, if any.
std::optional<int> PaletteTileAt(int x, int y);

}  // namespace scamper::editwin
