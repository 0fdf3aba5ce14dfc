#pragma once
// The desktop's gamepads, through SDL's game controller API, turned into the game's
// keys by one device table: the d-pad and the left stick are the four arrows, the
// south face button is also Up (jump) and the east one Down (slide, dive), and Back
// held for a second is Escape, so that brushing it does not end the game. Pads come
// and go while the game runs; one that goes lets go of every key, as losing the
// focus does.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "platform/key_state.hpp"

namespace scamper {

// The stick is pushed in a direction from half of full tilt on and let go below 0.3
// of it, so that resting near one threshold makes no extra press (the page's pads
// use the same numbers).
inline constexpr float kStickPushed = 0.5f;
inline constexpr float kStickLetGo = 0.3f;
// How long Back is held before it is Escape.
inline constexpr std::uint32_t kBackHeldForEscapeMs = 1000;

// A control of a pad that is one of the game's keys: a button, or one direction
// of a stick's axis.
struct PadControl {
  enum class Kind { button, stick } kind;
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
  int sign = 0;  // the stick's direction along its axis: -1 or +1
  GameKey key;
};

// The pads' device table. Back is Escape only once held long enough (Gamepads
// does the waiting); the right stick and the triggers are none of the game's.
extern const std::array<PadControl, 11> kPadControls;

// The game key of a button, if it is one of the game's.
std::optional<GameKey> GameKeyOf(SDL_GameControllerButton button);

class Gamepads {
 public:
  // Pads are opened as SDL reports them plugged in, those plugged in before the
  // start too; SDL's game controller subsystem must be running for any to come.
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes one event into account: pads plugged in or out, buttons and stick moves go
  // to `keys`; other events are ignored.
  void Handle(const SDL_Event& event, KeyState& keys);
  // Makes Back Escape once it has been held for a second by `nowMs` (SDL's ticks).
  void Tick(std::uint32_t nowMs, KeyState& keys);

  int Count() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::set<int> sticksPushed;                  // indexes into kPadControls
    std::optional<std::uint32_t> backDownSince;  // SDL's ticks
    bool escapeSent = false;
  };

  void Open(int deviceIndex);
  void Close(SDL_JoystickID id, KeyState& keys);
  void Button(Pad& pad, SDL_GameControllerButton button, bool down, std::uint32_t when,
              KeyState& keys);
  void Axis(Pad& pad, SDL_GameControllerAxis axis, std::int16_t value, KeyState& keys);

  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace scamper
