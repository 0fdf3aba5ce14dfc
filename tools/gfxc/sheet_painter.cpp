/*
 * Turns the parsed pictures into pixels on one sheet while keeping, for each pixel, the index of
 * the picture that claimed it. Those claims settle what depends on order: a picture is refused if
 * any of its square is already claimed, and a copy is refused if its source has not claimed its
 * own. A square is claimed only after its picture has been painted, so a refused picture leaves
 * both pixels and claims as they were.
 */
#include "sheet_painter.hpp"

#include <algorithm>
#include <optional>

namespace gfxc {
namespace {

constexpr int kNobody = -1;

// One picture's pixels, cut out of the sheet to be turned over.
using Square = Image;

class SheetPainter {
 public:
  SheetPainter(const SheetSource& source, Diagnostics& problems)
      : source_(source),
        problems_(problems),
        sheet_(kSheetSize, kSheetSize),
        owners_(static_cast<std::size_t>(kSheetSize) * kSheetSize, kNobody) {}

  Image Paint() && {
    for (int index = 0; index < static_cast<int>(source_.pictures.size()); ++index) {
      PaintPicture(index);
    }
    return std::move(sheet_);
  }

 private:
  int& OwnerAt(int x, int y) { return owners_[static_cast<std::size_t>(y) * kSheetSize + x]; }

  // The picture painted earlier on any pixel of `region`, if one was.
  std::optional<int> EarlierOwner(const Region& region) {
    for (int y = region.y; y < region.y + region.size; ++y) {
      for (int x = region.x; x < region.x + region.size; ++x) {
        if (OwnerAt(x, y) != kNobody) return OwnerAt(x, y);
      }
    }
    return std::nullopt;
  }

  // The last picture painted with exactly this id.
  std::optional<int> Painted(const PictureId& id) {
    const Region region = RegionOf(id);
    // One pixel is enough, as a picture claims its whole square at once. The id must match too:
    // cell 0 and frame 0 share pixel (0, 0), and owning it as one does not make the other painted.
    const int owner = OwnerAt(region.x, region.y);
    if (owner != kNobody && source_.pictures[owner].id == id) return owner;
    return std::nullopt;
  }

  void PaintPicture(int index) {
    const Picture& picture = source_.pictures[index];
    const Region region = RegionOf(picture.id);
    if (const std::optional<int> earlier = EarlierOwner(region)) {
      const Picture& other = source_.pictures[*earlier];
      const std::string where = scamper::FileAndLine(other.place);
      problems_.push_back(
          {picture.place,
           other.id == picture.id
               ? Name(picture.id) + " is defined twice (first at " + where + ")"
               : Name(picture.id) + " overlaps " + Name(other.id) + " (defined at " + where + ")"});
      return;
    }
    if (picture.copy) {
      if (!PaintCopy(picture, region)) return;
    } else {
      PaintRows(picture, region);
    }
    // Transparent pixels are claimed as well, so a frame cannot be placed in the empty corner of a
    // cell.
    for (int y = region.y; y < region.y + region.size; ++y) {
      for (int x = region.x; x < region.x + region.size; ++x) OwnerAt(x, y) = index;
    }
  }

  void PaintRows(const Picture& picture, const Region& region) {
    const int rows = std::min(static_cast<int>(picture.rows.size()), region.size);
    for (int y = 0; y < rows; ++y) {
      const std::string& row = picture.rows[y];
      // Rows of the wrong width can reach this point, since the parser keeps them after reporting
      // them; surplus pixels are cut off and missing ones stay transparent.
      const int width = std::min(static_cast<int>(row.size()), region.size);
      for (int x = 0; x < width; ++x) {
        // The parser keeps '.' out of the palette, so transparent pixels are not found here, nor
        // are unknown characters, and the sheet stays as it was.
        const auto entry = source_.palette.find(row[x]);
        if (entry != source_.palette.end())
          sheet_.At(region.x + x, region.y + y) = entry->second.colour;
      }
    }
  }

  bool PaintCopy(const Picture& picture, const Region& region) {
    const PictureCopy& copy = *picture.copy;
    if (!Painted(copy.from)) {
      problems_.push_back({copy.place, Name(picture.id) + " copies " + Name(copy.from) +
                                           ", which is not drawn before it"});
      return false;
    }
    // The turns work on a cut-out, so the source picture stays intact and nothing reaches the
    // sheet until every turn has succeeded.
    Square square = CutSquare(RegionOf(copy.from));
    for (const Turn turn : copy.turns) {
      if (!TurnSquare(turn, picture.id.kind, square)) {
        problems_.push_back({copy.place, Name(copy.from) +
                                             " has pixels in column 0, which a mirror about "
                                             "the player's middle (column 8) would lose"});
        return false;
      }
    }
    for (int y = 0; y < region.size; ++y) {
      for (int x = 0; x < region.size; ++x) sheet_.At(region.x + x, region.y + y) = square.At(x, y);
    }
    return true;
  }

  Square CutSquare(const Region& region) const {
    Square square(region.size, region.size);
    for (int y = 0; y < region.size; ++y) {
      for (int x = 0; x < region.size; ++x) square.At(x, y) = sheet_.At(region.x + x, region.y + y);
    }
    return square;
  }

  // A mirrored frame turns about its centre (column x goes to 7 - x). A mirrored player cell
  // turns about column 8, the player's middle (x goes to 16 - x), so that a player who turns
  // around keeps its feet in place; that needs column 0 clear. False if it is not.
  static bool TurnSquare(Turn turn, PictureKind kind, Square& square) {
    const int size = square.width();
    const int last = size - 1;
    const bool aboutPlayerMiddle = kind == PictureKind::kCell;
    if (turn == Turn::kMirror && aboutPlayerMiddle) {
      // Column 0 would go to column 16, outside the cell. The test runs on the square as earlier
      // turns left it.
      for (int y = 0; y < size; ++y) {
        if (square.At(0, y).a != 0) return false;
      }
    }
    Square turned(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        switch (turn) {
          case Turn::kMirror:
            if (aboutPlayerMiddle) {
              // Column 1 takes column 15 and column 8 keeps its own; column 0 has no source.
              if (x > 0) turned.At(x, y) = square.At(size - x, y);
            } else {
              turned.At(x, y) = square.At(last - x, y);
            }
            break;
          case Turn::kFlip:
            turned.At(x, y) = square.At(x, last - y);
            break;
          case Turn::kQuarterTurn:
            // In a frame, pixel (7, 0) comes from (0, 0) and (7, 7) from (7, 0), so the top edge
            // runs down the right side.
            turned.At(x, y) = square.At(y, last - x);
            break;
        }
      }
    }
    square = std::move(turned);
    return true;
  }

  const SheetSource& source_;
  Diagnostics& problems_;
  Image sheet_;
  std::vector<int> owners_;  // index of the picture painted on each pixel
};

}  // namespace

Image PaintSheet(const SheetSource& source, Diagnostics& problems) {
  return SheetPainter(source, problems).Paint();
}

}  // namespace gfxc
