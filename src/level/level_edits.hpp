#pragma once
// Changes to a level document, as an editor makes them. Each rewrites only the lines it
// touches (in the canonical form, level_text_writer.hpp); every other line stays as the
// author wrote it.

#include <optional>
#include <string>

#include "level/level_document.hpp"

namespace scamper::levels {

// Puts `cell` at [x, y], which must lie in the map. A cell that no legend character
// stands for yet gets a new character, with its legend entry after the last one (and a
// `legend` line when the level has none). False, and nothing changed, when every
// character is taken.
bool SetCell(LevelDocument& document, int x, int y, const Cell& cell);

// SetCell for one grid: the terrain of [x, y], or its object (none takes it away; a new
// one gets flag 1, a changed one keeps its flag), the other grid left as it is.
bool SetTerrain(LevelDocument& document, int x, int y, TilePart terrain);
bool SetObject(LevelDocument& document, int x, int y, std::optional<TilePart> object);

// Declares one more layer, after the last one; returns its index.
int AddLayer(LevelDocument& document, LayerRecord record);

// Gives layer `index`, which must be declared, another record.
void SetLayer(LevelDocument& document, int index, LayerRecord record);

// Removes layer `index`, which must be declared, when no legend entry and no default
// character in the map puts a tile on it. The layers after it move down by one: their
// lines and the legend entries on them are rewritten. A message saying what uses the
// layer, and nothing changed, otherwise.
std::optional<std::string> RemoveLayer(LevelDocument& document, int index);

// Cells added (or, negative, removed) on each side of the map.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Grows or shrinks the map on each side; new cells are `fill`. False, and nothing
// changed, when the map would have no cells left or `fill` no character.
bool Resize(LevelDocument& document, const Margins& grow, const Cell& fill);

}  // namespace scamper::levels
