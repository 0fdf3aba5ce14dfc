#include "level/state_key.hpp"

#include <cmath>
#include <cstring>

#include "level/level_state.hpp"
#include "player/player.hpp"

namespace scamper::solver {
namespace {

bool InTheAir(Action action) {
  return action == Action::airborne || action == Action::spinning || action == Action::diving;
}

template <typename T>
void Put(std::uint8_t* key, std::size_t offset, T value) {
  std::memcpy(key + offset, &value, sizeof value);
}

std::int32_t Step(float value, float step) {
  return static_cast<std::int32_t>(std::floor(value / step));
}

}  // namespace

void KeyOf(StateKeys keys, const std::uint8_t* record, std::size_t size, std::uint8_t* key) {
  std::memcpy(key, record, size);
  if (keys == StateKeys::exact) return;
  const PlayerRecord player = StateCodec::PlayerOf(record);
  const bool air = InTheAir(static_cast<Action>(player.action));
  const float place = air ? static_cast<float>(kAirSquare) : 1.0f;
  Put(key, offsetof(PlayerRecord, x), Step(player.x, place));
  Put(key, offsetof(PlayerRecord, y), Step(player.y, place));
  if (air) Put(key, offsetof(PlayerRecord, vy), Step(player.vy, kAirSpeedStep));
  // A slide that may end (kMinSlideSteps and more) stays apart from one that may not.
  if (static_cast<Action>(player.action) == Action::sliding && player.slideSteps < kMinSlideSteps) {
    key[offsetof(PlayerRecord, slideSteps)] =
        static_cast<std::uint8_t>(player.slideSteps / kSlideStepsStep);
  }
}

}  // namespace scamper::solver
