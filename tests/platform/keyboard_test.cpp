/*
 * Hand-made SDL events are fed to a Keyboard, and the tests then ask the KeyState beside it what a
 * pass of the game would see. A key leaves two marks there: a press that waits until
 * TakePressedArrows takes it, and a held state that lasts until the key goes up. Auto-repeat adds
 * no press, and a change of focus clears both marks. A request to close is kept by the Keyboard
 * itself, so clearing the keys does not lose it.
 */
#include "platform/keyboard.hpp"

#include <gtest/gtest.h>

namespace scamper {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  // SDL_Event is a union whose members all begin with the type, so this writes the same storage as
  // the line above.
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = key;
  return event;
}

SDL_Event Down(SDL_Scancode key, Uint8 repeat = 0) { return KeyEvent(SDL_KEYDOWN, key, repeat); }
SDL_Event Up(SDL_Scancode key) { return KeyEvent(SDL_KEYUP, key); }

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// The desktop's keyboard feeding the game's key state, as the window does.
class DesktopKeys : public ::testing::Test {
 protected:
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) keyboard.Handle(event, keys);
  }
  Keyboard keyboard;
  KeyState keys;
};

TEST_F(DesktopKeys, TheDeviceTableNamesTheGameKeysOnly) {
  EXPECT_EQ(GameKeyOf(SDL_SCANCODE_UP), GameKey::up);
  EXPECT_EQ(GameKeyOf(SDL_SCANCODE_DOWN), GameKey::down);
  EXPECT_EQ(GameKeyOf(SDL_SCANCODE_LEFT), GameKey::left);
  EXPECT_EQ(GameKeyOf(SDL_SCANCODE_RIGHT), GameKey::right);
  EXPECT_EQ(GameKeyOf(SDL_SCANCODE_ESCAPE), GameKey::escape);
  // The last value is one past SDL's scancodes. The lookup has to answer "no key" for it as for
  // any key that the game does not use.
  for (SDL_Scancode other : {SDL_SCANCODE_SPACE, SDL_SCANCODE_W, SDL_SCANCODE_KP_8,
                             static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)}) {
    EXPECT_FALSE(GameKeyOf(other)) << other;
  }
}

TEST_F(DesktopKeys, TwoPressesBeforeAPassAreOneAndThePassTakesThem) {
  // The key is up again before the pass, yet its press still counts. Presses are remembered as yes
  // or no, so the second adds nothing, and taking them clears them.
  Feed({Down(SDL_SCANCODE_LEFT), Up(SDL_SCANCODE_LEFT), Down(SDL_SCANCODE_LEFT),
        Up(SDL_SCANCODE_LEFT), Down(SDL_SCANCODE_SPACE)});
  const Keys taken = keys.TakePressedArrows();
  EXPECT_TRUE(taken.left);
  EXPECT_FALSE(taken.up || taken.down || taken.right);
  EXPECT_FALSE(keys.TakePressedArrows().left);
}

TEST_F(DesktopKeys, AutoRepeatIsNotAPressButTheKeyStaysHeld) {
  Feed({Down(SDL_SCANCODE_UP), Down(SDL_SCANCODE_UP, 1), Down(SDL_SCANCODE_UP, 1)});
  EXPECT_TRUE(keys.IsHeld(GameKey::up));
  EXPECT_TRUE(keys.TakePressedArrows().up);

  // The press was taken above and the key is still down. A repeat must not bring it back, or
  // holding the key would look like pressing it again and again.
  Feed({Down(SDL_SCANCODE_UP, 1)});
  EXPECT_FALSE(keys.TakePressedArrows().up);
  Feed({Up(SDL_SCANCODE_UP)});
  EXPECT_FALSE(keys.IsHeld(GameKey::up));
}

TEST_F(DesktopKeys, EscapeIsHeldUntilItGoesUp) {
  Feed({Down(SDL_SCANCODE_ESCAPE)});
  EXPECT_TRUE(keys.IsHeld(GameKey::escape));
  EXPECT_TRUE(keys.IsHeld(GameKey::escape)) << "asking does not change it";
  // A tap that went down and up before the pass is not held.
  Feed({Up(SDL_SCANCODE_ESCAPE)});
  EXPECT_FALSE(keys.IsHeld(GameKey::escape));
}

TEST_F(DesktopKeys, LosingOrRegainingTheFocusForgetsEveryKey) {
  for (Uint8 focusChange : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SCOPED_TRACE(focusChange == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "focus gained");
    // Left is up but its press is still waiting, while Escape is down, so one round covers both
    // the waiting press and the held key.
    Feed({Down(SDL_SCANCODE_LEFT), Up(SDL_SCANCODE_LEFT), Down(SDL_SCANCODE_ESCAPE),
          WindowEvent(focusChange)});
    EXPECT_FALSE(keys.TakePressedArrows().left);
    EXPECT_FALSE(keys.IsHeld(GameKey::escape));

    // Keys pressed after the change count again.
    Feed({Down(SDL_SCANCODE_RIGHT)});
    EXPECT_TRUE(keys.TakePressedArrows().right);
    EXPECT_TRUE(keys.IsHeld(GameKey::right));
    // Right is let go so that the second round starts with no key held.
    Feed({Up(SDL_SCANCODE_RIGHT)});
  }
}

TEST_F(DesktopKeys, CloseRequestStaysPendingUntilQueried) {
  // A quit event and the window's close button must act alike. The first check of the second round
  // also shows that the request taken in the first is gone.
  for (const SDL_Event& close : {SDL_Event{.type = SDL_QUIT}, WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
    EXPECT_FALSE(keyboard.TakeCloseRequest());
    Feed({close, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});  // closing does not depend on keys
    EXPECT_TRUE(keyboard.TakeCloseRequest());
    EXPECT_FALSE(keyboard.TakeCloseRequest());
  }
}

}  // namespace
}  // namespace scamper
