#pragma once
// A small level with a known solution, for the timing-window search and keywindow.

#include <string>
#include <vector>

namespace scamper::test {

// A floor with one spike to jump and, further on, a second one; the exit after them.
inline const std::vector<std::string> kSpikeRoom = {
    "##################################",  //
    "#................................#",  //
    "#................................#",  //
    "#.S..............................#",  //
    "#..............................E.#",  //
    "##########^###########^###########",
};

// Spawn, a jump over the first spike, a jump over the second.
inline constexpr const char* kSpikeRoomSolution = "R\n.*45\nU\n.*95\nU\n.*83\n";

}  // namespace scamper::test
