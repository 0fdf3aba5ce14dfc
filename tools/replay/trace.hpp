#pragma once
// The replay trace: the state after each pass, one line per fact, exact
// enough to compare runs line by line.

#include <cstddef>
#include <cstdio>

namespace scamper {

struct Game;

// Prints the state after pass `pass`; effects from `firstNewSprite` on were
// made during this pass.
void PrintPassTrace(std::FILE* out, const Game& game, long long pass, std::size_t firstNewSprite);

}  // namespace scamper
