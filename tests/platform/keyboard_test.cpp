#include "platform/keyboard.hpp"

#include <gtest/gtest.h>

namespace scamper {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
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

TEST(Keyboard, CountsEachPressOnceAndTheQueryResetsIt) {
  Keyboard keyboard;
  for (const SDL_Event& event : {Down(SDL_SCANCODE_LEFT), Up(SDL_SCANCODE_LEFT),
                                 Down(SDL_SCANCODE_LEFT), Up(SDL_SCANCODE_LEFT)}) {
    keyboard.Handle(event);
  }
  EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_LEFT), 2);
  EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_LEFT), 0);
  EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_RIGHT), 0) << "other keys are not pressed";
}

TEST(Keyboard, AutoRepeatIsNotAPressButTheKeyStaysHeld) {
  Keyboard keyboard;
  keyboard.Handle(Down(SDL_SCANCODE_UP));
  keyboard.Handle(Down(SDL_SCANCODE_UP, 1));
  keyboard.Handle(Down(SDL_SCANCODE_UP, 1));
  EXPECT_TRUE(keyboard.IsHeld(SDL_SCANCODE_UP));
  EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_UP), 1);

  keyboard.Handle(Down(SDL_SCANCODE_UP, 1));
  EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_UP), 0);
  keyboard.Handle(Up(SDL_SCANCODE_UP));
  EXPECT_FALSE(keyboard.IsHeld(SDL_SCANCODE_UP));
}

TEST(Keyboard, HeldStateFollowsTheLastEventAndIsNotConsumedByQueries) {
  Keyboard keyboard;
  keyboard.Handle(Down(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(keyboard.IsHeld(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(keyboard.IsHeld(SDL_SCANCODE_ESCAPE));
  // A tap that went down and up before the query is not held, though it counts as a press.
  keyboard.Handle(Up(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(keyboard.IsHeld(SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_ESCAPE), 1);
}

TEST(Keyboard, LosingOrRegainingTheFocusForgetsEveryKey) {
  for (Uint8 focusChange : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SCOPED_TRACE(focusChange == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "focus gained");
    Keyboard keyboard;
    keyboard.Handle(Down(SDL_SCANCODE_LEFT));
    keyboard.Handle(Up(SDL_SCANCODE_LEFT));
    keyboard.Handle(Down(SDL_SCANCODE_ESCAPE));
    keyboard.Handle(WindowEvent(focusChange));
    EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_LEFT), 0);
    EXPECT_FALSE(keyboard.IsHeld(SDL_SCANCODE_ESCAPE));

    // Keys pressed after the change count again.
    keyboard.Handle(Down(SDL_SCANCODE_RIGHT));
    EXPECT_EQ(keyboard.TakePressCount(SDL_SCANCODE_RIGHT), 1);
    EXPECT_TRUE(keyboard.IsHeld(SDL_SCANCODE_RIGHT));
  }
}

TEST(Keyboard, CloseRequestStaysPendingUntilQueried) {
  for (const SDL_Event& close : {SDL_Event{.type = SDL_QUIT}, WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
    Keyboard keyboard;
    EXPECT_FALSE(keyboard.TakeCloseRequest());
    keyboard.Handle(close);
    keyboard.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // closing does not depend on keys
    EXPECT_TRUE(keyboard.TakeCloseRequest());
    EXPECT_FALSE(keyboard.TakeCloseRequest());
  }
}

TEST(Keyboard, IgnoresScancodesOutsideTheKeyTable) {
  Keyboard keyboard;
  const auto beyond = static_cast<SDL_Scancode>(SDL_NUM_SCANCODES);
  keyboard.Handle(Down(beyond));
  EXPECT_EQ(keyboard.TakePressCount(beyond), 0);
  EXPECT_FALSE(keyboard.IsHeld(beyond));
}

}  // namespace
}  // namespace scamper
