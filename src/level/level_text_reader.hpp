#pragma once
// Reads level text (format in assets/levels/README.md) into a level document. Only the
// text itself is judged here; whether the level is playable is the checks' business.

#include <string>
#include <string_view>
#include <variant>

#include "level/level_document.hpp"
#include "world/diagnostic.hpp"

namespace scamper::levels {

// The document, or the first mistake at its 1-based line and column (columns count
// characters) in the file `name`.
std::variant<LevelDocument, Diagnostic> ReadLevelText(std::string_view text,
                                                      const std::string& name = {});

}  // namespace scamper::levels
