/*
 * Appends switched-on layers and turns them off.
 */
#include "world/layer.hpp"

namespace scamper {

TLayer& TLayer::Create(LayerList& layers) {
  TLayer& layer = layers.emplace_back();
  layer.id = static_cast<int>(layers.size()) - 1;
  layer.on = 1;
  return layer;
}

void TLayer::SwitchOff() {
  on = 0;
  // A count left at 20 would switch it back on next step.
  backon = 0;
}

}  // namespace scamper
