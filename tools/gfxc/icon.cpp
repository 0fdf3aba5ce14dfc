#include "icon.hpp"

#include <charconv>
#include <system_error>

#include "sheet_layout.hpp"

namespace gfxc {
namespace {

// The face and scarf of the player standing, facing right (cell 0): its head, both ears,
// the scarf's tail and the body down to its lowest outline, without the feet.
constexpr int kFaceLeft = 1;
constexpr int kFaceTop = 2;
constexpr int kFaceSize = 12;
// The face sits in the middle of the icon's picture, with a clear margin around it.
constexpr int kFaceMargin = (kIconBaseSize - kFaceSize) / 2;
// Icon sizes beyond this are no icon theme's.
constexpr int kLargestIcon = 1024;

// The icon at its own size: the face cut out of the sheet, framed by transparent pixels.
Image IconPicture(const Image& sheet) {
  const Region cell = RegionOf({PictureKind::kCell, 0});
  Image picture(kIconBaseSize, kIconBaseSize);
  for (int y = 0; y < kFaceSize; ++y) {
    for (int x = 0; x < kFaceSize; ++x) {
      picture.At(kFaceMargin + x, kFaceMargin + y) =
          sheet.At(cell.x + kFaceLeft + x, cell.y + kFaceTop + y);
    }
  }
  return picture;
}

}  // namespace

std::variant<IconRequest, std::string> ParseIconRequest(const std::string& text) {
  const std::string::size_type colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) {
    return "--icon " + text + ": expected SIZE:FILE.png";
  }
  IconRequest request;
  const char* end = text.data() + colon;
  const auto [stop, error] = std::from_chars(text.data(), end, request.size);
  if (error != std::errc() || stop != end || request.size <= 0 || request.size > kLargestIcon ||
      request.size % kIconBaseSize != 0) {
    return "--icon " + text + ": the size must be a multiple of " + std::to_string(kIconBaseSize) +
           " up to " + std::to_string(kLargestIcon);
  }
  request.path = text.substr(colon + 1);
  return request;
}

Image PaintIcon(const Image& sheet, int size) {
  const Image picture = IconPicture(sheet);
  const int scale = size / kIconBaseSize;
  Image icon(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) icon.At(x, y) = picture.At(x / scale, y / scale);
  }
  return icon;
}

}  // namespace gfxc
