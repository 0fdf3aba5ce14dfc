#pragma once
// The sprite sheet as written in its text source: a palette and the pixel rows of each picture.
//
// The source is a sequence of lines:
//   colour k #1c1626      # outline          one palette character -> RGB or RGBA
//   frame 128  # coin, spin 1 of 4         an 8x8 frame, followed by its 8 pixel rows
//   cell 3  # airborne right               a 16x16 player cell, followed by its 16 rows
//   cell 11 like 3 mirrored  # airborne left    a copy of an earlier picture, turned over
//   frame 152 like 156 turned  # spikes on a right wall   turned a quarter clockwise
// A copy may be mirrored, flipped and turned, one after the other as written.
// '.' is always transparent. Lines starting with "# " are comments.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image.hpp"
#include "sheet_layout.hpp"
#include "world/diagnostic.hpp"

namespace gfxc {

using scamper::Diagnostic;
using scamper::Diagnostics;
using scamper::TextPlace;

inline constexpr char kTransparent = '.';

struct PaletteEntry {
  Rgba colour;
  TextPlace place;
};

// How a copy is turned over; several apply one after the other, as written.
enum class Turn {
  kMirror,       // "mirrored": left and right swapped
  kFlip,         // "flipped": top and bottom swapped
  kQuarterTurn,  // "turned": a quarter turn clockwise, the top edge becomes the right edge
};

// A copy of a picture drawn earlier, possibly turned over.
struct PictureCopy {
  PictureId from;
  TextPlace place;  // where the copied picture is named
  std::vector<Turn> turns;
};

struct Picture {
  PictureId id;
  std::string role;
  TextPlace place;                  // the header line
  std::vector<std::string> rows;    // palette characters, for a drawn picture
  std::optional<PictureCopy> copy;  // set instead of rows for a copy
};

struct SheetSource {
  std::map<char, PaletteEntry> palette;
  std::vector<Picture> pictures;  // in source order
};

// Reads one source file's text into `sheet`; a palette colour must be defined before a row
// uses it, so several files share the palette of the earlier ones. Problems are appended to
// `problems`; whatever parsed cleanly is still added.
void ParseSheetText(const std::string& fileName, std::string_view text, SheetSource& sheet,
                    Diagnostics& problems);

}  // namespace gfxc
