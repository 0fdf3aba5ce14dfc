/*
 * Turns SDL controller events into presses and releases on the caller's KeyState. Handle opens and
 * closes pads and routes button and axis events to the pad whose instance id they carry. Most
 * buttons and both stick axes act at once through the table; Back only notes when it went down, so
 * Tick has to be called regularly to turn a long hold into Escape. Stick and Back states are kept
 * per pad, while the keys they drive are shared by all pads.
 */
#include "platform/gamepads.hpp"

namespace scamper {

// Pads remember pushed stick directions by their index here, so the order must stay fixed while
// the game runs. Each stick axis has one entry per sign; SDL's vertical axis grows downwards,
// hence -1 for up.
const std::array<PadControl, 11> kPadControls = {{
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_DPAD_UP, {}, 0, GameKey::up},
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_DPAD_DOWN, {}, 0, GameKey::down},
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_DPAD_LEFT, {}, 0, GameKey::left},
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {}, 0, GameKey::right},
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_A, {}, 0, GameKey::up},
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_B, {}, 0, GameKey::down},
    {PadControl::Kind::button, SDL_CONTROLLER_BUTTON_BACK, {}, 0, GameKey::escape},
    {PadControl::Kind::stick, {}, SDL_CONTROLLER_AXIS_LEFTX, -1, GameKey::left},
    {PadControl::Kind::stick, {}, SDL_CONTROLLER_AXIS_LEFTX, +1, GameKey::right},
    {PadControl::Kind::stick, {}, SDL_CONTROLLER_AXIS_LEFTY, -1, GameKey::up},
    {PadControl::Kind::stick, {}, SDL_CONTROLLER_AXIS_LEFTY, +1, GameKey::down},
}};

namespace {

// SDL's axis values run from -32768 to 32767, so a full push to the left or up comes out just
// above 1.
constexpr float kFullTilt = 32767.0f;

}  // namespace

std::optional<GameKey> GameKeyOf(SDL_GameControllerButton button) {
  for (const PadControl& control : kPadControls) {
    if (control.kind == PadControl::Kind::button && control.button == button) return control.key;
  }
  return std::nullopt;
}

Gamepads::~Gamepads() {
  // An entry in pads_ owns its open controller; those that Close has not already dropped are
  // closed here.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void Gamepads::Handle(const SDL_Event& event, KeyState& keys) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad `which` is a device index; in the other controller events it is the
      // instance id that keys pads_.
      Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which, keys);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto pad = pads_.find(event.cbutton.which); pad != pads_.end()) {
        Button(pad->second, static_cast<SDL_GameControllerButton>(event.cbutton.button),
               event.type == SDL_CONTROLLERBUTTONDOWN, event.cbutton.timestamp, keys);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto pad = pads_.find(event.caxis.which); pad != pads_.end()) {
        Axis(pad->second, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value,
             keys);
      }
      break;
    default:
      break;
  }
}

void Gamepads::Tick(std::uint32_t nowMs, KeyState& keys) {
  for (auto& [id, pad] : pads_) {
    // The unsigned difference stays right when SDL's 32-bit clock wraps: down at 4294967000 and
    // now at 704 gives 1000, enough for Escape. `nowMs` must not precede the press, or the
    // difference becomes huge.
    if (pad.backDownSince && !pad.escapeSent &&
        nowMs - *pad.backDownSince >= kBackHeldForEscapeMs) {
      keys.KeyDown(GameKey::escape, false);
      // Keeps later ticks of the same hold from counting as new presses; Escape then stays held
      // until Back is released.
      pad.escapeSent = true;
    }
  }
}

// SDL reports the pads plugged in before the start as added too, and may report one twice.
void Gamepads::Open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means SDL no longer knows the index. A pad already in the map is not opened
  // again, as each open needs a close of its own.
  if (id < 0 || pads_.count(id) != 0) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;  // a pad SDL cannot open is no pad of the game's
  pads_[id].controller = controller;
}

// A pad that goes may have held keys whose release will never come: every key is up
// again, as when the window loses the focus.
void Gamepads::Close(SDL_JoystickID id, KeyState& keys) {
  auto pad = pads_.find(id);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(pad->second.controller);
  pads_.erase(pad);
  // This also clears keys held on the keyboard or on other pads, and presses no pass has taken
  // yet.
  keys.ForgetAll();
}

void Gamepads::Button(Pad& pad, SDL_GameControllerButton button, bool down, std::uint32_t when,
                      KeyState& keys) {
  const std::optional<GameKey> key = GameKeyOf(button);
  if (!key) return;
  if (*key != GameKey::escape) {
    if (down) {
      keys.KeyDown(*key, false);
    } else {
      keys.KeyUp(*key);
    }
    return;
  }
  if (down) {
    // A second down without an up between them keeps the first time, so the hold is not restarted.
    if (!pad.backDownSince) pad.backDownSince = when;
    return;
  }
  // A Back let go after, say, 400 ms never became Escape, so there is no key to release, only the
  // start time to forget.
  if (pad.escapeSent) keys.KeyUp(GameKey::escape);
  pad.backDownSince.reset();
  pad.escapeSent = false;
}

void Gamepads::Axis(Pad& pad, SDL_GameControllerAxis axis, std::int16_t value, KeyState& keys) {
  for (int i = 0; i < static_cast<int>(kPadControls.size()); ++i) {
    const PadControl& control = kPadControls[i];
    if (control.kind != PadControl::Kind::stick || control.axis != axis) continue;
    const float tilt = static_cast<float>(control.sign * value) / kFullTilt;
    const bool wasPushed = pad.sticksPushed.count(i) != 0;
    // The threshold depends on the present state: from rest, 13107 (0.4 of full tilt) is no push,
    // but after 16384 (just over 0.5) it keeps the direction pushed, and 9000 (about 0.27) lets it
    // go.
    const bool pushed = tilt >= (wasPushed ? kStickLetGo : kStickPushed);
    // Motion events keep coming while the stick is tilted; only a change of state may reach the
    // keys, or each event would count as another press.
    if (pushed == wasPushed) continue;
    if (pushed) {
      pad.sticksPushed.insert(i);
      keys.KeyDown(control.key, false);
    } else {
      pad.sticksPushed.erase(i);
      keys.KeyUp(control.key);
    }
  }
}

}  // namespace scamper
