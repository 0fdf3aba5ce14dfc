#pragma once
// The replay trace: the state after each pass, one line per fact, exact
// enough to compare runs line by line.

#include <cstdint>
#include <cstdio>

namespace scamper {

struct Game;

// Prints the state after pass `pass`; `spritesMadeBefore` is game.spritesmade
// before the pass, so the effects made during it are listed.
void PrintPassTrace(std::FILE* out, const Game& game, long long pass,
                    std::uint64_t spritesMadeBefore);

}  // namespace scamper
