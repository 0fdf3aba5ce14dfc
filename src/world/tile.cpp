#include "world/tile.hpp"

namespace scamper {
namespace {

enum class Mode { still, looping, oneShot };

struct Animation {
  int base;
  int frames;
  Mode mode;
};

// Tile numbers 29..38 keep a frame while their layer is off: the next odd one.
constexpr bool HasOffFrame(int idx) { return idx >= 29 && idx <= 38; }

Animation AnimationOf(int idx) {
  switch (idx) {
    case 0:
      return {76, 4, Mode::looping};  // start marker
    case 1:
      return {92, 4, Mode::looping};  // exit
    case 2:
      return {96, 6, Mode::oneShot};  // dust, facing left
    case 3:
      return {112, 6, Mode::oneShot};  // dust, facing right
    case 4:
      return {102, 6, Mode::oneShot};  // landing, facing left
    case 5:
      return {118, 6, Mode::oneShot};  // landing, facing right
    case 6:
      return {108, 4, Mode::oneShot};  // wall turn, facing left
    case 7:
      return {124, 4, Mode::oneShot};  // wall turn, facing right
    case 8:
      return {128, 4, Mode::looping};  // coin
    case 9:
      return {132, 4, Mode::oneShot};  // coin sparkle
    case 10:
      return {136, 4, Mode::looping};  // extra life
    case 11:
      return {140, 2, Mode::oneShot};  // life sparkle
    case 12:
      return {142, 1, Mode::still};  // checkpoint
    default:
      break;
  }
  if (idx >= 13 && idx <= 28) return {idx + 131, 1, Mode::still};   // hazards
  if (HasOffFrame(idx)) return {2 * idx + 102, 1, Mode::still};     // switches, blocks
  if (idx >= 39 && idx <= 114) return {idx + 141, 1, Mode::still};  // solid, scenery
  return {0, 1, Mode::still};
}

}  // namespace

void TTile::Set(int tileNumber, std::shared_ptr<TLayer> newLayer, int startTime) {
  idx = tileNumber;
  layer = std::move(newLayer);
  time = startTime;
  vis = 1;
}

int TTile::GetFrame(int clock) const {
  Animation anim = AnimationOf(idx);
  if (layer->on == 0) {
    if (!HasOffFrame(idx)) return -1;
    anim.base += 1;
  }
  if (vis == 0) {
    if (idx == kCoinTile || idx == kCoinEffectTile || idx == kLifeTile) return -1;
    if (idx == kCheckpointTile) anim.base += 1;
  }
  if (anim.mode == Mode::still) return anim.base;
  const int phase = (clock - time) / kStepsPerFrame;
  if (anim.mode == Mode::looping) return anim.base + phase % anim.frames;
  return phase < anim.frames ? anim.base + phase : -1;
}

}  // namespace scamper
