/*
 * Boots the game in a test window and checks how SDL input, window events and safe-area changes
 * reach it. A test sets options, calls Boot, pushes events into SDL's queue and calls Tick, or
 * RunLoop, so that the game takes them. Results are read back from the platform, the loop or the
 * player's rider. Boot may skip the test when opening the window, in which case there is no game,
 * so callers check IsSkipped before they touch it.
 */
#include "app/desktop_game.h"

#include <SDL_events.h>
#include <SDL_video.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "race/clock/timer.h"
#include "race/level/vorpelquist_level.h"
#include "race/path/level_view_provider.h"
#include "race/riders/player_controller.h"
#include "race/steering/character_movement.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/gl_window.h"

namespace vorpelquist {
namespace {

// The whole game in a hidden 540x960 window, on the manual clock, driven frame by frame; events
// reach it through SDL's own queue, as a person's would.
class DesktopGameTest : public testing_support::GlWindowTest {
 protected:
  // Fills in the options before Boot hands them to the game. A test that wants other values, such
  // as autoplay, must change them between this constructor and its Boot call.
  DesktopGameTest() {
    options.dataDir = folder.Path();
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
    options.frames = 3600;  // a bound for the runs that use RunLoop
  }
  // The session is shut down while the platform, the folder and the window still exist. There may
  // be no game at all, after a skipped Boot or a test that has already reset it.
  ~DesktopGameTest() override {
    if (game) game->session().Shutdown(0);
  }

  // Builds in order of dependence: window, platform, then the game, which is given both. A skip
  // inside OpenWindow only returns from that function, hence the check here and again in the
  // callers.
  void Boot(SafeAreaInsets safeArea = {}, DesktopEvents::Surface kind = DesktopEvents::Surface::OwnWindow) {
    OpenWindow(540, 960);
    if (IsSkipped()) return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    platform.emplace(folder.Path());
    game.emplace(options, *platform, *window, safeArea, SessionHooks{}, kind);
  }

  engine::Loop& loop() { return game->session().loop(); }

  // Asks before each tick and once more after the last, so a condition met by the final frame
  // still counts. With a limit of 3 it ticks at most three times and asks at most four.
  bool TickUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      loop().Tick();
    }
    return done();
  }

  // The player's rider, while the race is on (after the countdown) and it rides its road.
  const race::PlayerController* RidingPlayer() {
    auto* binder = game->session().binder();
    // The order matters: the binder may still be null, and the timer can only be asked through it.
    if (binder == nullptr || !binder->GetInstance<race::ITimer>()->IsCountingTime()) return nullptr;
    race::VorpelquistLevel* level = binder->GetInstance<race::ILevelViewProvider>()->Level();
    const auto* player = level != nullptr ? dynamic_cast<const race::PlayerController*>(level->Player()) : nullptr;
    // A level may have no player of this type, or one whose movement is missing or inactive. Each
    // gives null, so callers can wait for a non-null result with TickUntil.
    if (player == nullptr || !player->characterMovement || !player->characterMovement->IsActive()) return nullptr;
    return player;
  }

  // SDL copies the event into its queue, so the local may go out of scope. A result of 1 means it
  // was queued; 0 means an event filter dropped it and a negative value is an error. The assertion
  // ends only this helper, not the test that called it.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(window->window());
    Push(event);
  }
  // Names the key by its scancode, the physical position, and sets no keycode.
  static void PushKey(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = key;
    Push(event);
  }
  // Motion and button events keep their position in different members of the SDL_Event union, so
  // the type decides which one is filled. Motion carries the left button's mask, which marks it as
  // a drag.
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.state = SDL_BUTTON_LMASK;
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x;
      event.button.y = y;
    }
    Push(event);
  }

  // Members are destroyed in reverse order, so the game goes before the platform it refers to, and
  // both go before the folder that holds their data. Keep this order when adding members.
  engine::testing::TempFolder folder;
  RunOptions options;
  std::optional<engine::Platform> platform;
  std::optional<DesktopGame> game;
};

TEST_F(DesktopGameTest, AMouseDragMovesThePlayersRiderTheWayOfTheDrag) {
  options.autoplay = true;  // taps play and continue, never steers
  options.autoplayMode = AutoplayMode::Idle;
  Boot();
  if (IsSkipped()) return;
  ASSERT_TRUE(TickUntil([&] { return RidingPlayer() != nullptr; }, 3000)) << "the race never started";
  // Sideways is the local y axis, growing to the right. RidingPlayer is dereferenced unchecked
  // here, so the tests assert that it is not null before they call this.
  const auto sideways = [&] { return RidingPlayer()->characterMovement->transform().localPosition().y; };
  // The steering band is the lower part of the screen: 70 % down the window is inside it.
  const int y = 960 * 7 / 10;
  struct Drag {
    int dx;  // window units a frame
    const char* way;
  };
  for (const Drag drag : {Drag{+12, "right"}, Drag{-12, "left"}}) {
    SCOPED_TRACE(drag.way);
    ASSERT_NE(RidingPlayer(), nullptr);
    const float before = sideways();
    // Starts in the middle of the 540-wide window. Ten moves of 12 units end at 390 or at 150, so
    // the drag stays inside the window either way.
    int x = 270;
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The press gets a frame of its own before the first motion is queued.
    loop().Tick();
    for (int frame = 0; frame < 10; ++frame) {
      x += drag.dx;
      PushMouse(SDL_MOUSEMOTION, x, y);
      loop().Tick();
    }
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    for (int frame = 0; frame < 20; ++frame) loop().Tick();  // the rider eases to its target
    ASSERT_NE(RidingPlayer(), nullptr);
    if (drag.dx > 0)
      EXPECT_GT(sideways(), before + 0.5f);
    else
      EXPECT_LT(sideways(), before - 0.5f);
  }
}

TEST_F(DesktopGameTest, AHeldArrowKeySteersTheRiderThatWay) {
  options.autoplay = true;
  options.autoplayMode = AutoplayMode::Idle;
  Boot();
  if (IsSkipped()) return;
  ASSERT_TRUE(TickUntil([&] { return RidingPlayer() != nullptr; }, 3000)) << "the race never started";
  const auto sideways = [&] { return RidingPlayer()->characterMovement->transform().localPosition().y; };
  // The factor turns both directions into one check: a move of -0.8 after the left key gives -0.8
  // * -1 = 0.8, which passes, while a move the wrong way comes out negative and fails.
  for (const auto& [key, way] : {std::pair{SDL_SCANCODE_RIGHT, 1.0f}, std::pair{SDL_SCANCODE_LEFT, -1.0f}}) {
    SCOPED_TRACE(way > 0 ? "right" : "left");
    ASSERT_NE(RidingPlayer(), nullptr);
    const float before = sideways();
    PushKey(key);
    // A single key-down event is queued for all 12 frames, so the rider must keep steering until
    // the key-up arrives, without key repeats.
    for (int frame = 0; frame < 12; ++frame) loop().Tick();
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    up.key.keysym.scancode = key;
    Push(up);
    for (int frame = 0; frame < 20; ++frame) loop().Tick();
    ASSERT_NE(RidingPlayer(), nullptr);
    EXPECT_GT((sideways() - before) * way, 0.5f);
  }
}

TEST_F(DesktopGameTest, EscapeAndTheCloseButtonQuitAndThePreferencesAreSaved) {
  struct Case {
    const char* what;
    std::function<void()> push;
  };
  const Case cases[] = {
      {"Escape", [] { PushKey(SDL_SCANCODE_ESCAPE); }},
      {"SDL_QUIT", [] { Push(SDL_Event{.type = SDL_QUIT}); }},
      {"the window's close button", [this] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Takes the previous round down from the user to the used: the game refers to the platform and
    // the window, so it must go first.
    game.reset();
    platform.reset();
    window.reset();
    // Without this, the file saved by an earlier round would still contain QuitProbe and the check
    // below would pass even if this round saved nothing.
    std::filesystem::remove_all(folder / engine::Preferences::kDefaultFileName);
    Boot();
    if (IsSkipped()) return;
    game->session().preferences().SetInt("QuitProbe", 7);
    test.push();
    // If the event were missed, the loop would run to the 3600-frame bound set in the constructor
    // and fail here instead of hanging.
    EXPECT_LT(game->session().RunLoop(), 3);  // stops at the end of the frame that took the event
    EXPECT_TRUE(platform->HasQuit());
    // Read before Shutdown is called, so it shows that the quit itself saved the preferences.
    EXPECT_NE(folder.Read(engine::Preferences::kDefaultFileName).find("QuitProbe"), std::string::npos);
    game->session().Shutdown(0);
    // Leaves no game for the fixture's destructor, which would otherwise shut the same session
    // down a second time.
    game.reset();
  }
}

// In a page Escape belongs to the browser (it leaves fullscreen); the page's closing still quits.
TEST_F(DesktopGameTest, OnAPagesCanvasEscapeDoesNotQuitButSdlsQuitDoes) {
  Boot({}, DesktopEvents::Surface::PageCanvas);
  if (IsSkipped()) return;
  PushKey(SDL_SCANCODE_ESCAPE);
  for (int frame = 0; frame < 3; ++frame) loop().Tick();
  EXPECT_FALSE(platform->HasQuit());
  Push(SDL_Event{.type = SDL_QUIT});
  loop().Tick();
  EXPECT_TRUE(platform->HasQuit());
}

TEST_F(DesktopGameTest, MinimisingPausesTheGameWhichRunsOnInTheBackgroundUntilRestored) {
  Boot();
  if (IsSkipped()) return;
  // The game's root allows the background once it starts.
  ASSERT_TRUE(TickUntil([&] { return loop().runInBackground(); }, 600));
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  loop().Tick();
  EXPECT_TRUE(platform->IsPaused());
  EXPECT_TRUE(loop().paused());
  // Taken after the pause, so the next Tick must add exactly one frame for the game to count as
  // running in the background.
  const int frames = loop().time().frameCount();
  EXPECT_TRUE(loop().Tick());  // the game keeps running while in the background
  EXPECT_EQ(loop().time().frameCount(), frames + 1);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  loop().Tick();
  EXPECT_FALSE(platform->IsPaused());
  EXPECT_FALSE(loop().paused());
}

TEST_F(DesktopGameTest, TheScreenIsTheWindowsFramebufferLessTheSafeAreaAndFollowsAResize) {
  Boot({.topPx = 50, .bottomPx = 20});
  if (IsSkipped()) return;
  EXPECT_EQ(platform->ScreenWidth(), window->DrawableWidth());
  EXPECT_EQ(platform->ScreenHeight(), window->DrawableHeight());
  // The safe area's y counts from the bottom of the screen, so it equals the bottom inset. The
  // height loses both insets, 50 + 20 = 70.
  EXPECT_EQ(platform->SafeArea().y, 20);
  EXPECT_EQ(platform->SafeArea().height, static_cast<float>(window->DrawableHeight() - 70));
  SDL_SetWindowSize(window->window(), 600, 800);
  // Pushed by the test itself, so the next Tick sees a size change whether or not SDL has queued
  // one of its own.
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  loop().Tick();
  EXPECT_EQ(platform->ScreenWidth(), window->DrawableWidth());
  EXPECT_EQ(platform->ScreenHeight(), 800);
  // The insets given at Boot outlive the resize: 800 - 70 = 730.
  EXPECT_EQ(platform->SafeArea().height, 730);
}

// A page's insets change as the phone turns; the screen follows them, and only a change is news.
TEST_F(DesktopGameTest, NewSafeAreaInsetsReachTheScreenOnceEach) {
  Boot({.topPx = 50, .bottomPx = 20});
  if (IsSkipped()) return;
  int screenChanges = 0;
  platform->AddScreenListener([&] { ++screenChanges; });
  // The same values Boot was given, so the listener must stay silent.
  game->SetSafeArea({.topPx = 50, .bottomPx = 20});
  EXPECT_EQ(screenChanges, 0);
  // Both insets change in one call, yet the listener hears of it once.
  game->SetSafeArea({.topPx = 0, .bottomPx = 34});
  EXPECT_EQ(screenChanges, 1);
  EXPECT_EQ(platform->SafeArea().y, 34);
  EXPECT_EQ(platform->SafeArea().height, static_cast<float>(window->DrawableHeight() - 34));
  game->SetSafeArea({.topPx = 0, .bottomPx = 34});
  EXPECT_EQ(screenChanges, 1);
}

}  // namespace
}  // namespace vorpelquist
