#pragma once
// Writes level documents as text.
//
// A line read from a text and not changed since is written back byte for byte, so reading
// and writing a level gives back the same bytes, whatever its layout. A new or changed
// line is written in the canonical form, the layout `mapc format` gives a whole level:
//
// - UTF-8 without a byte-order mark, lines ending in a line feed, the last one too;
// - no blank line at the start or the end of the text, never two in a row, none between
//   `map` and the rows; no blanks at the end of a line;
// - `layer N ground G autoon A` with both fields; `trailing` bytes in lower-case hex;
//   `legend` and `map` alone on their lines; all of them from the first column;
// - a legend entry indented by two blanks: `  K = terrain WORD [layer N] object WORD
//   [layer N] [flag F]`, tiles by their words, never numbers; the terrain part left out
//   for an object over empty terrain on layer 0, `layer` when it is 0, `flag` when 1;
// - a comment line from the first column before the legend and indented by two blanks
//   in it, its text as written;
// - a comment at the end of a line stays in the column it was written in when the line
//   leaves two blanks before it, else it follows the line's words after two blanks;
// - map rows as they are.
//
// Every line's canonical form depends on that line alone, so an edit changes only the
// lines it touches and a text in canonical form stays so.

#include <optional>
#include <string>
#include <string_view>

#include "level/level_document.hpp"

namespace scamper::levels {

std::string WriteLevelText(const LevelDocument& document);

// The document with every line in the canonical form (what `mapc format` writes).
LevelDocument CanonicalForm(LevelDocument document);

// A document for a level read from a map file, with `comment` as its first line, a
// legend character for every distinct cell (flags and trailing bytes included) and a
// note of each legend entry's kinds of tile. None when the level has more distinct cells
// than there are characters to give them (over a million).
std::optional<LevelDocument> DocumentOf(const Level& level, std::string_view comment);

}  // namespace scamper::levels
