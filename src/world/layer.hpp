#pragma once
// A layer: the unit the game switches off and on as a whole. Tiles name their
// layer by its index in the map's layer list, so switching it acts on all of them.

#include <cstdint>
#include <vector>

namespace scamper {

// Steps after a switch until a layer with autoon set is on again.
inline constexpr int kLayerReturnSteps = 20;

struct TLayer {
  int ground = 0;  // first byte of the layer record; kept, read by no rule
  int id = 0;      // position in the map's layer list
  int on = 0;      // 1 on, 0 off
  int autoon = 0;  // non-zero: comes back on by itself kLayerReturnSteps after a switch
  int backon = 0;  // steps counted since the last switch (only while autoon is set)

  // Makes a new switched-on layer with the next id and appends it to `layers`.
  static TLayer& Create(std::vector<TLayer>& layers);

  // Turns the layer off and restarts its return count.
  void SwitchOff();

  // The per-step rule, run at the start of every world step.
  void StepReturn() {
    if (autoon != 0) ++backon;
    if (backon >= kLayerReturnSteps) on = 1;
  }
};

using LayerList = std::vector<TLayer>;

}  // namespace scamper
