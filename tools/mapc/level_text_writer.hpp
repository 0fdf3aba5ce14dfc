#pragma once
// Writes a level as text that reads back into exactly the same level: every distinct
// cell gets a legend character, object flags and trailing bytes included.

#include <optional>
#include <string>
#include <string_view>

#include "world/level_file.hpp"

namespace scamper::levels {

// The text, or nullopt when the level has more distinct cells than there are
// characters to give them (over a million).
std::optional<std::string> WriteLevelText(const Level& level, std::string_view comment);

}  // namespace scamper::levels
