#pragma once
// The legend of level text: which cell each map character stands for. Every level
// starts from the default legend; its own `legend` section adds or overrides entries.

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

// The right-hand side of a legend line for `cell`, e.g. "terrain 40 object coin flag 2".
std::string DescribeCell(const Cell& cell);

// Code points a legend key may be: printable, not a blank.
bool IsValidKey(char32_t key);

}  // namespace scamper::levels
