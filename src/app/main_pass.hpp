#pragma once
// One pass of the main loop without the platform: the top-of-pass handling of
// a new game and of the next level, then the world step. Every front end runs
// it: the window and the page through their session (platform/session.hpp),
// replay, keywindow and the tests directly. The levels come from the source
// given beside the game.

#include <functional>
#include <optional>
#include <string>

#include "app/level_source.hpp"
#include "control/keys.hpp"
#include "world/map_loader.hpp"

namespace scamper {

struct Game;

// The main loop's pace: one pass per tick of a timer at this rate.
inline constexpr int kPassesPerSecond = 50;

namespace App {

// Called with the name of a level just before it is loaded.
using LoadNotice = std::function<void(const std::string& name)>;

// Makes the next pass start a new game: lives, coins and the level number start
// again, the effects go, and the first level is loaded in that same pass.
void NewGame(Game& game);

// Starts a new game and loads the next level when the state asks for it.
std::optional<MapError> BeginPass(Game& game, const LevelSource& levels,
                                  const LoadNotice& notice = {});

// BeginPass, then Engine::Update with the keys.
std::optional<MapError> RunPass(Game& game, const LevelSource& levels, const Keys& keys,
                                const LoadNotice& notice = {});

}  // namespace App
}  // namespace scamper
