#pragma once
// Whole frames rendered off-screen, as the window would show them.

#include <optional>
#include <string>

#include "render/image.hpp"

namespace scamper {

struct Game;
struct Sheets;

// The window-sized frame (800 x 600) that Engine::Draw paints for this game state.
Image RenderFrame(const Game& game, const Sheets& sheets);

// Renders the frame and writes it as a PNG; returns a message on failure.
std::optional<std::string> SaveScreenshot(const Game& game, const Sheets& sheets,
                                          const std::string& path);

}  // namespace scamper
