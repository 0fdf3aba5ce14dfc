/*
 * Scans each required picture's region of the sheet and collects those with nothing but fully
 * transparent pixels.
 */
#include "sheet_coverage.hpp"

namespace gfxc {
namespace {

bool ShowsAnything(const Image& sheet, const Region& region) {
  // Tested before the loops, so At is not asked for a pixel beyond the right or bottom edge.
  if (region.x + region.size > sheet.width() || region.y + region.size > sheet.height()) {
    return false;
  }
  for (int y = region.y; y < region.y + region.size; ++y) {
    for (int x = region.x; x < region.x + region.size; ++x) {
      if (sheet.At(x, y).a != 0) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Requirement> FindBlankPictures(const Image& sheet) {
  std::vector<Requirement> blank;
  for (const Requirement& required : RequiredPictures()) {
    if (!ShowsAnything(sheet, RegionOf(required.id))) blank.push_back(required);
  }
  return blank;
}

}  // namespace gfxc
