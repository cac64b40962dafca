#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/math/rect.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "content/ui_parts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "presentation/game_window.h"
#include "presentation/home_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "race/clock/count_down_view.h"
#include "tests/presentation/window_fixture.h"

namespace content {
namespace {

// A phone held upright: its screen, density and safe area (pixels, origin bottom left).
struct Phone {
  const char* name;
  int width, height;
  float dpi;
  engine::Rect safeArea;
};

// Notches at the top; the last one also has a home-indicator strip at the bottom.
const Phone kPhones[] = {
    {"FullHd420WithNotch", 1080, 1920, 420, {0, 0, 1080, 1800}},
    {"Hd320WithNotch", 720, 1280, 320, {0, 0, 720, 1200}},
    {"Qhd515WithNotchAndCorners", 1440, 3200, 515, {40, 0, 1360, 3060}},
    {"Qhd515WithNotchAndHomeStrip", 1440, 3200, 515, {0, 100, 1440, 2960}},
};

enum class Shown { Home, Game, Completed, Failed };

// The windows on the screen together, as the level flow shows them: the result windows over the
// game window.
struct Scene {
  const char* name;
  std::vector<Shown> windows;
  int controls;  // buttons and toggles
};

// The home window has play and the music, sound and vibration toggles.
const Scene kScenes[] = {
    {"HomeWindow", {Shown::Home}, 4},
    {"GameWindow", {Shown::Game}, 0},
    {"LevelCompletedWindow", {Shown::Game, Shown::Completed}, 1},
    {"LevelFailedWindow", {Shown::Game, Shown::Failed}, 1},
};

void PrintTo(const Phone& phone, std::ostream* os) { *os << phone.name; }

struct LayoutCase {
  Phone phone;
  Scene scene;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.phone.name << "_" << c.scene.name; }

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kSlackPx = 0.01f;
  return inner.XMin() >= outer.XMin() - kSlackPx && inner.YMin() >= outer.YMin() - kSlackPx &&
         inner.XMax() <= outer.XMax() + kSlackPx && inner.YMax() <= outer.YMax() + kSlackPx;
}

std::string Describe(const engine::Rect& r) { return fmt::format("({}, {}, {} x {})", r.x, r.y, r.width, r.height); }

class WindowLayoutTest : public presentation::testing_support::WindowTest,
                         public ::testing::WithParamInterface<LayoutCase> {
 protected:
  WindowLayoutTest() : WindowTest(false) {
    const Phone& phone = GetParam().phone;
    SetScreen(phone.width, phone.height, phone.dpi, phone.safeArea);
    Build();
    for (const Shown shown : GetParam().scene.windows) {
      switch (shown) {
        case Shown::Home: Open<presentation::HomeWindow>(); break;
        case Shown::Game: Open<presentation::GameWindow>(); break;
        case Shown::Completed: Open<presentation::LevelCompletedWindow>(); break;
        case Shown::Failed: Open<presentation::LevelFailedWindow>(); break;
      }
    }
    Frame(30);  // every fade-in is over
  }

  // What a thumb presses: the buttons and the toggles.
  std::vector<engine::ui::RectTransform*> Controls() {
    std::vector<engine::ui::RectTransform*> rects;
    for (auto* button : world.FindObjectsOfType<engine::ui::Button>())
      rects.push_back(button->gameObject().GetComponent<engine::ui::RectTransform>());
    for (auto* toggle : world.FindObjectsOfType<engine::ui::Toggle>())
      rects.push_back(toggle->gameObject().GetComponent<engine::ui::RectTransform>());
    return rects;
  }
};

// 9 mm at the screen's density, the least a thumb hits reliably.
TEST_P(WindowLayoutTest, EveryControlIsInsideTheSafeAreaBigEnoughForAThumbAndClearOfTheOthers) {
  const Phone& phone = GetParam().phone;
  const float thumbPx = 9 / 25.4f * phone.dpi;
  const engine::Rect screen(0, 0, static_cast<float>(phone.width), static_cast<float>(phone.height));
  const auto buttons = Controls();
  ASSERT_EQ(buttons.size(), static_cast<std::size_t>(GetParam().scene.controls));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ASSERT_NE(buttons[i], nullptr);
    const engine::Rect rect = buttons[i]->ScreenRect();
    const std::string name = buttons[i]->gameObject().name() + " " + Describe(rect);
    EXPECT_TRUE(Inside(rect, screen)) << name;
    EXPECT_TRUE(Inside(rect, phone.safeArea)) << name << " is outside the safe area " << Describe(phone.safeArea);
    EXPECT_GE(rect.width, thumbPx) << name;
    EXPECT_GE(rect.height, thumbPx) << name;
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(rect.Overlaps(buttons[j]->ScreenRect())) << name << " and " << buttons[j]->gameObject().name();
  }
}

// The race's screen: the HUD under the game window.
class RaceScreenTest : public presentation::testing_support::WindowTest, public ::testing::WithParamInterface<Phone> {
 protected:
  RaceScreenTest() : WindowTest(false) {
    SetScreen(GetParam().width, GetParam().height, GetParam().dpi, GetParam().safeArea);
    Build();
    Open<presentation::GameWindow>();
    Frame(30);
  }
};

// Neither the HUD nor the game window's badge catches a finger, so nothing on the race's screen
// keeps a finger from steering.
TEST_P(RaceScreenTest, NothingOnTheScreenCatchesAFinger) {
  const Phone& phone = GetParam();
  auto& ui = engine::ui::UiSystem::Of(world);
  constexpr int kSteps = 24;
  for (int x = 0; x <= kSteps; ++x)
    for (int y = 0; y <= kSteps; ++y) {
      const engine::Vector2 at{phone.width * (x + 0.5f) / (kSteps + 1), phone.height * (y + 0.5f) / (kSteps + 1)};
      EXPECT_EQ(ui.Raycast(at), nullptr) << "at " << at.x << ", " << at.y;
    }
}

// Until the race's countdown runs, its start graphic and numbers show nothing.
TEST_P(RaceScreenTest, TheCountdownShowsNothingBeforeItCounts) {
  const auto views = world.FindObjectsOfType<race::CountDownView>();
  ASSERT_EQ(views.size(), 1u);
  const race::CountDownView& view = *views.front();
  ASSERT_TRUE(view.go);
  EXPECT_EQ(view.go->transform().localScale(), engine::Vector3::Zero());
  for (const auto& label : {view.countLabel, view.nextCountLabel}) {
    ASSERT_TRUE(label);
    EXPECT_EQ(label->color().a, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, RaceScreenTest, ::testing::ValuesIn(kPhones),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<LayoutCase> AllCases() {
  std::vector<LayoutCase> cases;
  for (const Phone& phone : kPhones)
    for (const Scene& scene : kScenes) cases.push_back({phone, scene});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Phones, WindowLayoutTest, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(info.param.phone.name) + "_" + info.param.scene.name;
});

}  // namespace
}  // namespace content

namespace content {
namespace {

class HomeTogglesTest : public presentation::testing_support::WindowTest {};

// A setting's toggle shows whether the setting is on, from the start and after each tap.
TEST_F(HomeTogglesTest, EachToggleIsGreyedExactlyWhileItsSettingIsOff) {
  Open<presentation::HomeWindow>();
  Frame(30);
  const auto toggles = world.FindObjectsOfType<engine::ui::Toggle>();
  ASSERT_EQ(toggles.size(), 3u);
  for (engine::ui::Toggle* toggle : toggles) {
    const auto& image = *toggle->gameObject().GetComponent<engine::ui::Image>();
    SCOPED_TRACE(toggle->gameObject().name());
    EXPECT_EQ(image.color(), toggle->isOn() ? kControlOffColor : kControlColor);
    Tap(toggle->gameObject());
    ASSERT_TRUE(toggle->isOn());
    EXPECT_EQ(image.color(), kControlOffColor);
    Tap(toggle->gameObject());
    EXPECT_EQ(image.color(), kControlColor);
  }
}

}  // namespace
}  // namespace content
