/*
 * Turns a state record into the key by which states merge, and gives a freshly captured record its
 * lingering count. KeyAfter takes the new key from KeyOf, then compares it whole with the key of
 * the state before; both work on raw bytes at the offsets of PlayerRecord.
 */
#include "level/state_key.hpp"

#include <algorithm>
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
  if (keys.exact) return;
  const PlayerRecord player = StateCodec::PlayerOf(record);
  const bool air = InTheAir(static_cast<Action>(player.action));
  const float place = air ? static_cast<float>(keys.airSquare) : 1.0f;
  Put(key, offsetof(PlayerRecord, x), Step(player.x, place));
  Put(key, offsetof(PlayerRecord, y), Step(player.y, place));
  if (air && keys.airSpeedStep > 0) {
    Put(key, offsetof(PlayerRecord, vy), Step(player.vy, keys.airSpeedStep));
  }
  // A slide that may end (kMinSlideSteps and more) stays apart from one that may not.
  if (static_cast<Action>(player.action) == Action::sliding && player.slideSteps < kMinSlideSteps) {
    key[offsetof(PlayerRecord, slideSteps)] =
        static_cast<std::uint8_t>(player.slideSteps / keys.slideStepsStep);
  }
}

void KeyAfter(StateKeys keys, const std::uint8_t* from, const std::uint8_t* fromKey,
              const std::uint8_t* captured, std::size_t size, std::uint8_t* record,
              std::uint8_t* key) {
  constexpr std::size_t kLingering = offsetof(PlayerRecord, lingering);
  std::memcpy(record, captured, size);
  // The old count goes in first, so that the comparisons below see only what the pass itself
  // changed.
  record[kLingering] = from[kLingering];
  KeyOf(keys, record, size, key);
  if (std::memcmp(record, from, size) == 0) return;
  const bool lingers = std::memcmp(key, fromKey, size) == 0;
  // A count of 2 becomes 3 in record and key alike, which sets the key apart from fromKey; at 255
  // it stops growing.
  const int count = lingers ? std::min(record[kLingering] + 1, 0xff) : 0;
  record[kLingering] = key[kLingering] = static_cast<std::uint8_t>(count);
}

}  // namespace scamper::solver
