/*
 * Checks layer creation and the delayed return of switched-off layers by calling StepReturn once
 * per simulated step, with no map loaded.
 */
#include "world/layer.hpp"

#include <gtest/gtest.h>

namespace scamper {
namespace {

TEST(Layer, CreateNumbersLayersInOrderAndSwitchesThemOn) {
  LayerList layers;
  for (int i = 0; i < 3; ++i) TLayer::Create(layers);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layers[i].id, i);
    EXPECT_EQ(layers[i].on, 1);
    EXPECT_EQ(layers[i].backon, 0);
  }
}

TEST(Layer, AutoLayerIsOffForTwentyStepsAfterASwitch) {
  LayerList layers;
  TLayer& layer = TLayer::Create(layers);
  layer.autoon = 1;
  layer.SwitchOff();  // in step S, after that step's return rule
  // The layer stays off through the 19th call; the 20th brings it back, with backon then reading
  // 20.
  for (int step = 1; step <= 19; ++step) {
    layer.StepReturn();
    EXPECT_EQ(layer.on, 0) << "step S+" << step;
  }
  layer.StepReturn();
  EXPECT_EQ(layer.on, 1);
  EXPECT_EQ(layer.backon, 20);
  layer.StepReturn();  // keeps counting while on
  EXPECT_EQ(layer.backon, 21);
}

TEST(Layer, LayerWithoutAutoonStaysOff) {
  LayerList layers;
  TLayer& layer = TLayer::Create(layers);
  layer.SwitchOff();
  // A hundred calls is five times the twenty-step delay, so a late return would show as well.
  for (int step = 0; step < 100; ++step) layer.StepReturn();
  EXPECT_EQ(layer.on, 0);
  EXPECT_EQ(layer.backon, 0);
}

}  // namespace
}  // namespace scamper
