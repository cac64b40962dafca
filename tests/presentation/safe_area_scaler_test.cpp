/*
 * Checks where SafeAreaScaler puts a panel that fills its canvas. A test sets the platform's
 * screen and safe area first, then makes the panel, and reads its rectangle back in screen pixels.
 * The sides and top should follow the safe area, while the bottom inset is capped at 40 pixels.
 */
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/math/rect.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "presentation/safe_area_scaler.h"
#include "tests/engine/platform/temp_folder.h"

namespace presentation {
namespace {

// A phone of 1000x2000 px whose UI follows the platform's safe area, with a canvas over it.
class SafeAreaScalerTest : public ::testing::Test {
 protected:
  SafeAreaScalerTest() {
    world.scenes().CreateScene("Game");
    engine::ui::UiSystem::Of(world).Attach(platform, input);
    canvas = &world.Create("Canvas").AddComponent<engine::ui::Canvas>();
    // The same size as the screen, so one canvas unit is one pixel.
    canvas->SetReferenceResolution({1000, 2000});
  }

  // A panel that fills its canvas, with the scaler on it, made as a window's template makes it.
  engine::ui::RectTransform& MakePanel() {
    engine::GameObject& panel = world.Create("Panel", &canvas->transform());
    // Inactive until it has both its stretched rect and the scaler, so the scaler wakes on a
    // finished panel.
    panel.SetActive(false);
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    rect.Stretch();
    panel.AddComponent<SafeAreaScaler>();
    panel.SetActive(true);
    return rect;
  }

  engine::testing::TempFolder dataFolder;
  engine::Platform platform{dataFolder.Path()};
  engine::ManualClock clock;
  engine::World world{clock};
  engine::TouchInput input{world.loop(), platform};
  engine::ui::Canvas* canvas = nullptr;
};

TEST_F(SafeAreaScalerTest, ThePanelTakesTheSafeAreaWithTheBottomInsetHeldToFortyPixels) {
  struct Case {
    const char* name;
    engine::Rect safe;  // pixels
    engine::Rect panel;  // pixels, as the panel ends up on the screen
  };
  // In the first case the safe area spans 100 to 1900 in height; the bottom drops to 40 and the
  // top stays at 1900, so the height is 1860. An inset of 20 is under the cap and is kept.
  const Case cases[] = {
      {"a tall bottom strip", {0, 100, 1000, 1800}, {0, 40, 1000, 1860}},
      {"a short bottom strip", {0, 20, 1000, 1880}, {0, 20, 1000, 1880}},
      {"no insets", {0, 0, 1000, 2000}, {0, 0, 1000, 2000}},
      {"side and top insets", {50, 100, 900, 1700}, {50, 40, 900, 1760}},
  };
  for (const Case& c : cases) {
    platform.SetScreen(1000, 2000, engine::TouchInput::kReferenceDpi, c.safe);
    engine::ui::RectTransform& panel = MakePanel();
    const engine::Rect shown = panel.ScreenRect();
    EXPECT_NEAR(shown.x, c.panel.x, 1e-2) << c.name;
    EXPECT_NEAR(shown.y, c.panel.y, 1e-2) << c.name;
    EXPECT_NEAR(shown.width, c.panel.width, 1e-2) << c.name;
    EXPECT_NEAR(shown.height, c.panel.height, 1e-2) << c.name;
    // The fit is made through the anchors, as a fraction of the screen: 40 / 2000 is 0.02.
    EXPECT_NEAR(panel.anchorMin().y, c.panel.y / 2000, 1e-6) << c.name;
  }
}

TEST_F(SafeAreaScalerTest, AScalerOnAnObjectWithoutARectHasNoPanelToFit) {
  engine::GameObject& bare = world.Create("Bare", &canvas->transform());
  EXPECT_FALSE(bare.AddComponent<SafeAreaScaler>().Panel);
}

}  // namespace
}  // namespace presentation
