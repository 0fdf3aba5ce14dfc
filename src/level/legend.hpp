#pragma once
// The legend of level text: which cell each map character stands for. Every level
// starts from the default legend; its own `legend` section adds or overrides entries.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "world/level_file.hpp"

namespace scamper::levels {

struct LegendEntry {
  char32_t key;
  Cell cell;
};

// Characters every level may use without defining them (see assets/levels/README.md).
const std::vector<LegendEntry>& DefaultLegend();

// The right-hand side of a legend line for `cell` in the canonical form, tiles by their
// words: "terrain bricks-top object switch-block layer 4". The terrain part is left out
// of a cell with an object over empty terrain on layer 0; `layer` is written when not 0,
// `flag` when not 1.
std::string CellParts(const Cell& cell);

// Code points a legend key may be: printable, not a blank.
bool IsValidKey(char32_t key);

// Hands out legend characters no one uses yet: ASCII letters and signs first, then the
// rest of Unicode (skipping combining marks, blanks and other characters an editor might
// mangle). The default legend's characters are never handed out.
class KeyPool {
 public:
  explicit KeyPool(std::set<char32_t> taken = {});

  // The next free character, or none when every one is taken (over a million).
  std::optional<char32_t> Next();

 private:
  std::set<char32_t> taken_;
  std::size_t asciiNext_ = 0;
  char32_t unicodeNext_ = 0xC0;
};

}  // namespace scamper::levels
