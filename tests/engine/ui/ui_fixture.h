#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine::ui::testing_support {

// A world on a manual clock whose UiSystem is attached to a real touch input on the headless
// phone (1080x1920 px, so a default canvas has one pixel per unit), fed by a finger source.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    world.scenes().CreateScene("Test");
    ui().Attach(platform, input);
  }

  UiSystem& ui() { return UiSystem::Of(world); }

  Canvas& MakeCanvas(const std::string& name = "Canvas") { return world.Create(name).AddComponent<Canvas>(); }

  // A rect anchored and pivoted at its parent's bottom left corner, at `position` (canvas units).
  RectTransform& MakeRect(const std::string& name, Component& parent, Vector2 position, Vector2 size) {
    auto& rect = world.Create(name, &parent.transform()).AddComponent<RectTransform>();
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot(Vector2::Zero());
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }

  Image& MakeImage(const std::string& name, Component& parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, position, size).gameObject().AddComponent<Image>();
  }

  // An image with a button whose clicks count into `clicks`.
  Button& MakeButton(const std::string& name, Component& parent, Vector2 position, Vector2 size) {
    auto& button = MakeImage(name, parent, position, size).gameObject().AddComponent<Button>();
    button.onClick().Add([this] { ++clicks; });
    return button;
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.loop().Tick();
  }

  // One finger pressed at `from` for a frame, moved to `to` for a frame, then lifted.
  void Tap(Vector2 from, Vector2 to) {
    finger.Press(1, from);
    Frame();
    finger.Move(1, to);
    Frame();
    finger.Release(1);
    Frame();
  }
  void Tap(Vector2 at) { Tap(at, at); }

  int clicks = 0;
  engine::testing::TempFolder dataFolder;
  Platform platform{dataFolder.Path()};
  ManualClock clock;
  World world{clock};
  TouchInput input{world.loop(), platform};
  FingerSource finger{input};
};

// Names a table's cases after their `name` member.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace engine::ui::testing_support
