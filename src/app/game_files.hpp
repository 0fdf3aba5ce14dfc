#pragma once
// The files every front end of the game reads from its own folder.

namespace scamper {

inline constexpr const char* kSheetFile = "gfx.png";
inline constexpr const char* kMapsFolder = "maps";
inline constexpr const char* kIconFile = "icon.png";  // the window's icon, where there is a window

}  // namespace scamper
