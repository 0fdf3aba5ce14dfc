#pragma once
// The game reads gfx.png and maps/ from the folder that holds the program,
// wherever it was started from.

#include <optional>
#include <string>

namespace scamper {

// Makes the program's own folder the working directory; the message says why it could not.
std::optional<std::string> EnterProgramFolder();

}  // namespace scamper
