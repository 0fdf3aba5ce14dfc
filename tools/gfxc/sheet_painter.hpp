#pragma once
// Lays the pictures of a sheet source onto the transparent 128 x 128 sheet.

#include "image.hpp"
#include "sheet_source.hpp"

namespace gfxc {

// Paints every picture in source order; see PictureCopy for how copies turn over. A picture that
// overlaps one painted before it (the same number twice, or a frame inside a player cell) or copies
// one not painted before it is reported and left out.
Image PaintSheet(const SheetSource& source, Diagnostics& problems);

}  // namespace gfxc
