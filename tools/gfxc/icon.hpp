#pragma once
// The game's icon: the player's face, cut from the painted sheet and scaled by whole
// pixels (nearest neighbour), so it stays crisp at every size of a desktop's icon theme.

#include <optional>
#include <string>
#include <variant>

#include "image.hpp"

namespace gfxc {

// The icon's own picture is this many pixels square; every size is a whole multiple of it.
inline constexpr int kIconBaseSize = 16;

// One icon to write: `size` x `size` pixels into `path`.
struct IconRequest {
  int size = 0;
  std::string path;
};

// Reads "SIZE:FILE.png"; the message says what is wrong with it.
std::variant<IconRequest, std::string> ParseIconRequest(const std::string& text);

// The icon at `size` x `size` pixels, drawn from a painted sheet; `size` must be a whole
// multiple of kIconBaseSize.
Image PaintIcon(const Image& sheet, int size);

}  // namespace gfxc
