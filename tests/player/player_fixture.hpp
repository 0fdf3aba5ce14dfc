#pragma once
// Runs the world step on a tiny map, one pass of keys at a time.

#include <functional>

#include "control/engine_update.hpp"
#include "support/test_map.hpp"

namespace scamper::test {

inline constexpr Keys kNoneKey{};
inline constexpr Keys kUpKey{.up = true};
inline constexpr Keys kDownKey{.down = true};
inline constexpr Keys kLeftKey{.left = true};
inline constexpr Keys kRightKey{.right = true};

class PlayerWorld {
 public:
  explicit PlayerWorld(const std::vector<std::string>& rows, int autoonOfLayer1 = 0)
      : loaded_(rows, autoonOfLayer1) {}

  Game& game() { return loaded_.game; }
  TPlayer& body(std::size_t i = 0) { return loaded_.game.players.at(i); }

  void Step(const Keys& keys = kNoneKey, int times = 1) {
    for (int i = 0; i < times; ++i) {
      const std::uint64_t before = loaded_.game.spritesmade;
      Engine::Update(loaded_.game, keys);
      const auto& sprites = loaded_.game.sprites;
      made_.insert(made_.end(),
                   sprites.end() - static_cast<std::ptrdiff_t>(loaded_.game.spritesmade - before),
                   sprites.end());
    }
  }

  // Steps without keys until `done` holds; false if it never did within `limit` steps.
  bool StepUntil(const std::function<bool()>& done, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // How many effects the steps of this world have made.
  std::size_t EffectsMade() const { return made_.size(); }

  // The effects made since the `from`-th, with tile number `idx`.
  std::vector<TSprite> SpritesSince(std::size_t from, int idx) const {
    std::vector<TSprite> found;
    for (std::size_t i = from; i < made_.size(); ++i) {
      if (made_[i].idx == idx) found.push_back(made_[i]);
    }
    return found;
  }

 private:
  LoadedGame loaded_;
  std::vector<TSprite> made_;  // every effect made, finished ones included
};

}  // namespace scamper::test
