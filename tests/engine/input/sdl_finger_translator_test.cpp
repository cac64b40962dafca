/*
 * Checks the translation of SDL touch and mouse events into fingers. Helpers build raw events, the
 * translator reports them to the touch input, and a frame then delivers what the fixture records.
 * Translate's return value tells whether an event was used.
 */
#include <SDL_events.h>
#include <SDL_touch.h>

#include "engine/input/sdl_finger_translator.h"
#include "tests/engine/input/touch_fixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// SDL gives x and y as shares of the surface from 0 to 1, with y pointing down. The initialiser
// goes by position and must follow the order of SDL's struct.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  // type, timestamp, touchId, fingerId, x, y, dx, dy, pressure, windowID
  return {.tfinger = {type, 0, device, finger, x, y, 0, 0, 1, 0}};
}

SDL_Event MouseButton(Uint32 type, Sint32 x, Sint32 y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
  const Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  // type, timestamp, windowID, which, button, state, clicks, padding1, x, y
  return {.button = {type, 0, 0, mouse, button, state, 1, 0, x, y}};
}

SDL_Event MouseMotion(Sint32 x, Sint32 y, Uint32 buttons, Uint32 mouse = 0) {
  // type, timestamp, windowID, which, state, x, y, xrel, yrel
  return {.motion = {SDL_MOUSEMOTION, 0, 0, mouse, buttons, x, y, 0, 0}};
}

class SdlFingerTranslatorTest : public testing_support::TouchTest {
 protected:
  // Base members are constructed first, so the input and platform exist by now.
  SdlFingerTranslator translator{input, platform};
};

TEST_F(SdlFingerTranslatorTest, NormalisedTouchesBecomeScreenPixelsWithYUp) {
  struct Case {
    float x, y;
    Vector2 pixels;
  };
  // The y axis is flipped: 0.75 down the screen is 1920 - 1440 = 480, and 0.25 across is 270.
  const Case cases[] = {{0, 0, {0, 1920}}, {1, 1, {1080, 0}}, {0.25f, 0.75f, {270, 480}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_TRUE(translator.Translate(Touch(SDL_FINGERDOWN, 42, c.x, c.y)));
    EXPECT_TRUE(translator.Translate(Touch(SDL_FINGERUP, 42, c.x, c.y)));
    Frame();
    // Pressed and lifted within one frame, so just a Down and an Up arrive, and id 42 is free for
    // the next case.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].screenPosition, c.pixels);
    delivered.clear();
  }
}

TEST_F(SdlFingerTranslatorTest, TouchMotionAndLiftMoveAndEndTheFinger) {
  translator.Translate(Touch(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  translator.Translate(Touch(SDL_FINGERDOWN, 4, 0.1f, 0.1f));
  Frame();
  events.clear();
  translator.Translate(Touch(SDL_FINGERMOTION, 3, 0.6f, 0.5f));
  translator.Translate(Touch(SDL_FINGERUP, 4, 0.2f, 0.1f));
  Frame();
  // SDL ids 3 and 4 became indices 0 and 1. The lift brings its own position: 0.2 * 1080 = 216 and
  // 0.9 * 1920 = 1728.
  EXPECT_EQ(events, (Events{"Update 0 (648,960)", "Up 1 (216,1728)"}));
}

TEST_F(SdlFingerTranslatorTest, TheLeftMouseButtonIsAFingerThatMovesWhileHeld) {
  EXPECT_FALSE(translator.Translate(MouseMotion(10, 10, 0)));
  EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
  EXPECT_TRUE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)));
  Frame();
  EXPECT_TRUE(translator.Translate(MouseMotion(130, 160, SDL_BUTTON_LMASK)));
  Frame();
  EXPECT_TRUE(translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 140, 150)));
  Frame();
  EXPECT_EQ(events,
            (Events{"Down 0 (100,1720)", "Update 0 (100,1720)", "Update 0 (130,1760)", "Up 0 (140,1770)"}));
  // Entry 2 is the second Update. The mouse went from y = 200 to 160 in the window, which is 40
  // upwards on the screen.
  EXPECT_EQ(delivered[2].screenDelta(), Vector2(30, 40));
}

TEST_F(SdlFingerTranslatorTest, OnAHighDensityDisplayMousePositionsAreScaledToPixels) {
  translator.SetPixelsPerWindowUnit(2);
  translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 200));
  Frame();
  ASSERT_FALSE(delivered.empty());
  // Scaled before the flip: 1920 - 2 * 200 = 1520.
  EXPECT_EQ(delivered[0].screenPosition, Vector2(200, 1520));
}

// SDL can mirror a touch as a mouse event and the reverse, marked by these special ids. Using both
// would count one press twice.
TEST_F(SdlFingerTranslatorTest, EventsSdlMadeUpFromTheOtherDeviceAndOtherEventsAreSkipped) {
  EXPECT_FALSE(
      translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(translator.Translate(Touch(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  EXPECT_FALSE(translator.Translate({.quit = {SDL_QUIT, 0}}));
  Frame();
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine
