#pragma once
// One pass of the main loop without the platform: the top-of-pass handling of
// a new game and of the next level, then the world step. The window's loop and
// the replay tool both run it.

#include <functional>
#include <optional>
#include <string>

#include "control/keys.hpp"
#include "world/map_loader.hpp"

namespace scamper {

struct Game;

// The main loop's pace: one pass per tick of a timer at this rate.
inline constexpr int kPassesPerSecond = 50;

namespace App {

// Called with the path of a map just before it is loaded.
using LoadNotice = std::function<void(const std::string& path)>;

// Starts a new game and loads the next level when the state asks for it.
std::optional<MapError> BeginPass(Game& game, const LoadNotice& notice = {});

// BeginPass, then Engine::Update with the keys.
std::optional<MapError> RunPass(Game& game, const Keys& keys, const LoadNotice& notice = {});

}  // namespace App
}  // namespace scamper
