#pragma once
// The game reads gfx.png, icon.png and maps/ from its data folder (app/game_folder.hpp),
// wherever it was started from.

#include <optional>
#include <string>

namespace scamper {

// Makes the game's data folder, found from the running program's folder, the working
// directory; the message says why it could not.
std::optional<std::string> EnterGameFolder();

}  // namespace scamper
