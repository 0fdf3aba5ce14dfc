#pragma once
// The colours an editor marks a level's map with: the findings of the checks and the
// tints of the layers when each is shown in its own colour.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "render/canvas.hpp"

namespace scamper {

struct EditorColour {
  std::uint8_t r, g, b;
};

inline constexpr EditorColour kFindingError{255, 64, 64};
inline constexpr EditorColour kFindingWarning{255, 200, 40};

// By layer number, over and over: layer 0 as it is drawn.
inline constexpr EditorColour kLayerTints[] = {{255, 255, 255}, {255, 110, 110}, {110, 160, 255},
                                               {120, 255, 120}, {255, 220, 90},  {220, 120, 255},
                                               {90, 240, 240},  {255, 160, 60}};

inline EditorColour LayerTint(int layer) {
  return kLayerTints[static_cast<std::size_t>(layer) % std::size(kLayerTints)];
}

inline void UseColour(Canvas& canvas, EditorColour colour) {
  canvas.SetColor(colour.r, colour.g, colour.b);
}

}  // namespace scamper
