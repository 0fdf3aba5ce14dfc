#pragma once
// Finds the pictures the game draws that were left blank on the sheet.

#include <vector>

#include "image.hpp"
#include "sheet_layout.hpp"

namespace gfxc {

// The required pictures (RequiredPictures) without a single visible pixel. A picture that
// does not fit on `sheet` counts as blank.
std::vector<Requirement> FindBlankPictures(const Image& sheet);

}  // namespace gfxc
