#pragma once
// A play-test of the level being edited: the level the document describes, played by the
// page's own game (the session the play page runs), from the level's start or from a
// cell given a temporary start.

#include <optional>
#include <string>

#include "level/level_checks.hpp"
#include "level/level_document.hpp"
#include "level/level_files.hpp"
#include "render/sheet.hpp"

namespace scamper {

// The level of `document`, with its only start at `start` when one is given (the
// level's own start tiles are taken away for the test).
levels::Level PlayTestLevel(const levels::LevelDocument& document,
                            std::optional<levels::CellPosition> start);

// The first error that keeps `loaded` from being played, as `mapc check` words it.
std::optional<std::string> FirstErrorOf(const levels::LoadedLevel& loaded);

// Starts the game on the page with `level` alone, named `name`; the game runs until
// Escape ends it. Returns why it cannot start instead: the level's first error.
std::optional<std::string> StartPlayTest(const levels::LevelDocument& document,
                                         const std::string& name,
                                         std::optional<levels::CellPosition> start,
                                         const Sheets& sheets);

}  // namespace scamper
