#pragma once
// A level carried in a link: its map file's bytes, deflated (raw, no zlib header) and
// written in base64url without padding, the part after "#level=" in the play page's
// address. A link is outside input: reading one refuses bad characters, a damaged or
// unfinished stream, bytes after its end and a level larger than a map may be, each with
// a message; the bytes it gives still go through the map loader's own checks.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "world/level_file.hpp"

namespace scamper::levels {

// What the play page's address carries before the level.
inline constexpr std::string_view kLevelLinkKey = "#level=";

// The longest link text read: a level past it cannot be a map the game plays.
inline constexpr std::size_t kLevelLinkMaxChars = std::size_t{1} << 20;

// The link text of a level (without the key).
std::string MakeLevelLink(const Level& level);

// The map file bytes a link text carries, or why it carries none. A level that unpacks to
// more than `maxBytes` (a map's memory budget unless told) is refused once it passes them.
std::variant<std::vector<std::uint8_t>, std::string> ReadLevelLink(std::string_view link,
                                                                   std::uint64_t maxBytes = 0);

}  // namespace scamper::levels
