// The desktop's gamepads through SDL's own game controller code, driven by a virtual
// controller: what a pad does must reach the game as the same keys typed on the
// keyboard, pass for pass, so the two traces are the same.

#include "platform/gamepads.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_pass.hpp"
#include "app/scripted_run.hpp"
#include "platform/keyboard.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

const std::vector<std::string> kLevel = {
    "############", "#..........#", "#..........#", "#.S......E.#", "############",
};

// A virtual pad in the standard layout, plugged in for the test's life.
class VirtualPad {
 public:
  VirtualPad() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick_ = index_ < 0 ? nullptr : SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { Unplug(); }
  bool plugged() const { return joystick_ != nullptr; }
  // Only stores the new state. SDL turns it into an event at its next update, which TakeEvents
  // asks for; the same holds for Axis.
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  // Returns at once when already unplugged, so the destructor can follow a test's own Unplug. The
  // joystick is closed before its device is detached.
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class PadsAndKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The pads exist before the controller is attached, so they meet it as an event, as with a pad
    // plugged in during play.
    pads.emplace();
    pad.emplace();
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    TakeEvents();
    ASSERT_EQ(pads->Count(), 1) << "the pad plugged in was not opened";
  }
  void TearDown() override {
    // The pad closes its joystick through SDL, so it has to go before SDL_Quit; an optional member
    // lets TearDown choose that moment.
    pad.reset();
    pads.reset();
    SDL_Quit();
  }

  // What SDL has to say goes to the pads, as the window hands it on.
  void TakeEvents() {
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) pads->Handle(event, padKeys);
  }
  // Hands the event straight to the keyboard, not through SDL's queue, so it cannot reach the
  // pads.
  void Type(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    keyboard.Handle(event, typedKeys);
  }

  std::optional<Gamepads> pads;
  std::optional<VirtualPad> pad;
  Keyboard keyboard;
  KeyState padKeys;
  KeyState typedKeys;
};

// What a pad does in one pass, one change at a time, and the keys typed for the same.
using PadChange = std::function<void(VirtualPad&)>;
struct Step {
  std::vector<PadChange> onPad;
  std::vector<std::pair<SDL_Scancode, bool>> typed;  // key, down
};

std::string TraceOf(const std::vector<Keys>& passes) {
  test::LoadedGame played(kLevel);
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* trace = open_memstream(&text, &size);
  Game game;
  App::NewGame(game);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    if (TracedPass(game, played.levels, passes[i], static_cast<long long>(i) + 1, trace)) break;
  }
  // open_memstream settles text and size only at a flush or close, so they are read after it; the
  // buffer is the caller's to free.
  std::fclose(trace);
  std::string result(text, size);
  std::free(text);
  return result;
}

TEST_F(PadsAndKeyboard, APadPlaysAsTheSameKeysTyped) {
  using B = SDL_GameControllerButton;
  auto hold = [](B b, bool down) -> PadChange {
    return [b, down](VirtualPad& p) { p.Button(b, down); };
  };
  auto press = [&](B b) { return std::vector<PadChange>{hold(b, true), hold(b, false)}; };
  auto tilt = [](SDL_GameControllerAxis a, Sint16 v) {
    return std::vector<PadChange>{[a, v](VirtualPad& p) { p.Axis(a, v); }};
  };
  const std::vector<PadChange> nothing;
  // Each row is one pass on both devices. The stick rows go round both thresholds, as shares of
  // 32767: 20000 is 0.61 and presses; 12000 is 0.37 and holds; 17000 is 0.52 and must not press
  // again; 9000 is 0.27 and lets go; 14000 is 0.43, which holds a key but does not press one.
  const std::vector<Step> steps = {
      {press(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
       {{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_LEFT, false}}},  // spawn
      {nothing, {}},
      {{hold(SDL_CONTROLLER_BUTTON_A, true)}, {{SDL_SCANCODE_UP, true}}},  // jump
      {nothing, {}},
      {{hold(SDL_CONTROLLER_BUTTON_A, false)}, {{SDL_SCANCODE_UP, false}}},
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, 20000), {{SDL_SCANCODE_RIGHT, true}}},
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, 12000), {}},  // still pushed above 0.3
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, 17000), {}},  // back past 0.5: no new press
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, 9000), {{SDL_SCANCODE_RIGHT, false}}},  // let go
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, 14000), {}},  // not yet pushed again
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, -32768), {{SDL_SCANCODE_LEFT, true}}},
      {tilt(SDL_CONTROLLER_AXIS_LEFTX, 0), {{SDL_SCANCODE_LEFT, false}}},
      {press(SDL_CONTROLLER_BUTTON_B), {{SDL_SCANCODE_DOWN, true}, {SDL_SCANCODE_DOWN, false}}},
      {tilt(SDL_CONTROLLER_AXIS_LEFTY, -30000), {{SDL_SCANCODE_UP, true}}},
      {tilt(SDL_CONTROLLER_AXIS_LEFTY, 0), {{SDL_SCANCODE_UP, false}}},
      {press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
       {{SDL_SCANCODE_RIGHT, true}, {SDL_SCANCODE_RIGHT, false}}},
      {tilt(SDL_CONTROLLER_AXIS_RIGHTX, 32767), {}},  // the right stick is none of the game's
      {press(SDL_CONTROLLER_BUTTON_X), {}},
      {press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
       {{SDL_SCANCODE_DOWN, true}, {SDL_SCANCODE_DOWN, false}}},
      {press(SDL_CONTROLLER_BUTTON_DPAD_UP), {{SDL_SCANCODE_UP, true}, {SDL_SCANCODE_UP, false}}},
  };
  std::vector<Keys> fromPad;
  std::vector<Keys> typed;
  for (const Step& step : steps) {
    for (const PadChange& change : step.onPad) {
      change(*pad);
      // Events are taken after each change. A button set down and up between two updates would
      // look unchanged to SDL, and the press would be lost.
      TakeEvents();
    }
    for (auto [key, down] : step.typed) Type(key, down);
    fromPad.push_back(padKeys.TakePressedArrows());
    typed.push_back(typedKeys.TakePressedArrows());
    // Ten idle passes after each of the 20 steps give 220 in all, the number looked for in the
    // trace below.
    for (int idle = 0; idle < 10; ++idle) {
      fromPad.push_back(padKeys.TakePressedArrows());
      typed.push_back(typedKeys.TakePressedArrows());
    }
  }
  const std::string padTrace = TraceOf(fromPad);
  // Two traces that broke off alike would still be equal, so these lines first show that the game
  // ran to the last pass and that the player jumped.
  EXPECT_NE(padTrace.find("pass 220 "), std::string::npos) << "the game ended early";
  EXPECT_NE(padTrace.find("action 1 "), std::string::npos) << "the player never jumped";
  EXPECT_EQ(padTrace, TraceOf(typed));
}

TEST_F(PadsAndKeyboard, BackIsEscapeOnlyOnceHeldForASecond) {
  // The press is timed somewhere between `before` and `after`. One millisecond short of the limit
  // from `before` is too early whenever it fell, and the full limit from `after` is long enough.
  // Passing the time to Tick spares the test the wait.
  const Uint32 before = SDL_GetTicks();
  pad->Button(SDL_CONTROLLER_BUTTON_BACK, true);
  TakeEvents();
  const Uint32 after = SDL_GetTicks();
  pads->Tick(before + kBackHeldForEscapeMs - 1, padKeys);
  EXPECT_FALSE(padKeys.IsHeld(GameKey::escape)) << "a brush of Back is no Escape";
  pads->Tick(after + kBackHeldForEscapeMs, padKeys);
  EXPECT_TRUE(padKeys.IsHeld(GameKey::escape));
  pad->Button(SDL_CONTROLLER_BUTTON_BACK, false);
  TakeEvents();
  EXPECT_FALSE(padKeys.IsHeld(GameKey::escape));
  const Keys taken = padKeys.TakePressedArrows();
  EXPECT_FALSE(taken.up || taken.down || taken.left || taken.right);
}

TEST_F(PadsAndKeyboard, APadUnpluggedForgetsItsKeysAndAnotherCanComeLater) {
  pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  TakeEvents();
  // The press has not been taken by the game yet, so unplugging must drop waiting presses too.
  pad->Unplug();
  TakeEvents();
  EXPECT_EQ(pads->Count(), 0);
  EXPECT_FALSE(padKeys.TakePressedArrows().left) << "the pad's press went with it";

  // Destroyed at the end of the test body, before TearDown shuts SDL down.
  VirtualPad another;
  ASSERT_TRUE(another.plugged()) << SDL_GetError();
  TakeEvents();
  EXPECT_EQ(pads->Count(), 1);
  another.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  TakeEvents();
  EXPECT_TRUE(padKeys.TakePressedArrows().right);
}

}  // namespace
}  // namespace scamper
