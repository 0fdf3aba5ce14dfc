#pragma once
// The files every front end of the game reads from its own folder.

namespace scamper {

inline constexpr const char* kSheetFile = "gfx.png";
inline constexpr const char* kMapsFolder = "maps";

}  // namespace scamper
