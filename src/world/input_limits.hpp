#pragma once
// The largest file each reader of outside input takes (the README's budget
// table). Each is generous for real use and keeps what a reader holds in memory
// proportional to a file it accepts.

#include "world/input_file.hpp"
#include "world/map_loader.hpp"

namespace scamper {

// A map file: no larger than the memory a map may take. Each cell takes at least
// 6 bytes in the file and 16 in memory, so the largest map the budget allows
// (about 33 million cells) fits in a file of about 370 MB.
inline constexpr InputLimit kMapFileLimit{kMapBudgetBytes, "a map file"};

// Level text (mapc, mapview): the largest map the budget allows, written with
// one-byte characters (5770 x 5770 cells, 33.3 MB), fits, and no text within the
// limit holds many more cells than that map.
inline constexpr InputLimit kLevelTextLimit{std::uint64_t{32} << 20, "level text"};

// A key script (replay, keywindow, mapc): one line per pass, so 16 MB holds more
// than eight million passes, over 46 hours of play even without repeat counts.
inline constexpr InputLimit kKeyScriptLimit{std::uint64_t{16} << 20, "a key script"};

// A sheet source (gfxc): the whole 128 x 128 sheet written out is about 40 kB. gfxc
// reports every mistake, so a source of nothing but mistakes costs about 70 times
// its size.
inline constexpr InputLimit kSheetSourceLimit{std::uint64_t{1} << 20, "a sheet source"};

// The sprite sheet PNG (the game, replay, mapview, the page): the shipped sheet
// is 8 kB; the decoders read it whole from memory. Its pixels are limited by the
// sheet's largest side, 2048.
inline constexpr InputLimit kSheetPngLimit{std::uint64_t{16} << 20, "a sheet PNG"};
inline constexpr InputLimit kEditScriptLimit{std::uint64_t{16} << 20, "an edit script"};

}  // namespace scamper
