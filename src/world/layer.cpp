#include "world/layer.hpp"

namespace scamper {

std::shared_ptr<TLayer> TLayer::Create(LayerList& layers) {
  auto layer = std::make_shared<TLayer>();
  layer->id = static_cast<int>(layers.size());
  layer->on = 1;
  layers.push_back(layer);
  return layer;
}

void TLayer::SwitchOff() {
  on = 0;
  backon = 0;
}

void TLayer::StepReturn() {
  if (autoon != 0) ++backon;
  if (backon >= kLayerReturnSteps) on = 1;
}

}  // namespace scamper
