/*
 * Drives the UI widgets in a simulated world, where time moves only when a test calls Advance or
 * Frame. Each test builds its objects, triggers the widget, then reads label texts, scales and
 * active flags. A check placed right after a call proves what happens at once; a check after
 * Advance proves where the animation ends. The pop-up tests also need a camera and a followee,
 * which their own fixture sets up before each test.
 */
#include <cmath>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/ui/ui_fixture.h"
#include "ui/animated_value.h"
#include "ui/following_pop_up.h"
#include "ui/notification_icon.h"
#include "ui/one_click_button.h"
#include "ui/smart_hint_button.h"

namespace ui {
namespace {

using WidgetsTest = testing_support::UiFrameworkTest;

TEST_F(WidgetsTest, AnimatedValueCountsToTheSumOfTwoQuickAddsAndCompletesOnce) {
  auto& object = world.Create("Coins");
  auto& label = object.AddComponent<engine::ui::Text>();
  auto& value = object.AddComponent<AnimatedValue>();
  int completions = 0;
  value.AnimationComplete().Add([&] { ++completions; });

  value.Add(100);
  Advance(0.5);
  // At half of the one-second count, OutCubic gives 1 - 0.5^3 = 0.875, so about 87 of 100.
  EXPECT_GT(value.curValue(), 50);  // OutCubic: most of the way by half time
  EXPECT_LT(value.curValue(), 100);
  EXPECT_EQ(label.text(), std::to_string(value.curValue()));
  value.Add(50);
  EXPECT_EQ(value.Value(), 150);
  EXPECT_EQ(label.text(), "100");  // the first count jumped to its end, without completing
  EXPECT_EQ(completions, 0);
  // The second count takes a full second of its own from the second Add, so 0.95 s is just short
  // of its end and the next 0.05 s completes it.
  Advance(0.95);
  EXPECT_EQ(completions, 0);
  Advance(0.05);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(label.text(), "150");

  // A lower value is counted to as well, here from 150 down to 120, and raises its own completion.
  value.SetValue(120);
  Advance(1);
  EXPECT_EQ(label.text(), "120");
  EXPECT_EQ(completions, 2);
}

TEST_F(WidgetsTest, NotificationIconShowsTheSumOfItsKeysAndHidesAtZero) {
  auto& badge = world.Create("Badge");
  auto& label = world.Create("Count", &badge.transform()).AddComponent<engine::ui::Text>();
  // The badge starts inactive, so the first non-zero sum has to activate it.
  badge.SetActive(false);
  auto& icon = badge.AddComponent<NotificationIcon>();
  struct Step {
    const char* key;
    int count;
    int sum;
    bool shown;
    const char* label;
  };
  // Each Set replaces the count of one key: a=2 gives 2, b=3 gives 2 + 3 = 5, a=0 leaves 3, b=0
  // leaves 0. The label keeps "3" on the last step, because a sum of zero hides the badge without
  // rewriting its text.
  const Step steps[] = {
      {"a", 2, 2, true, "2"}, {"b", 3, 5, true, "5"}, {"a", 0, 3, true, "3"}, {"b", 0, 0, false, "3"},
  };
  for (const Step& step : steps) {
    icon.Set(step.key, step.count);
    Advance(0.2);
    EXPECT_EQ(icon.Value(), step.sum) << step.key << step.count;
    EXPECT_EQ(icon.currentValue(), step.shown) << step.key << step.count;
    EXPECT_EQ(label.text(), step.label) << step.key << step.count;
    EXPECT_TRUE(badge.activeSelf());  // hidden by shrinking, not deactivated
    EXPECT_EQ(badge.transform().localScale(), step.shown ? engine::Vector3::One() : engine::Vector3::Zero());
  }

  icon.SetValue(4);
  Advance(0.2);
  // The odd scale is a marker: a show or hide started by the next call would overwrite it.
  badge.transform().SetLocalScale({2, 2, 2});
  icon.Set("a", 0);  // the sum stays 4: nothing moves
  Frame();
  EXPECT_EQ(badge.transform().localScale(), engine::Vector3(2, 2, 2));
  // Unlike the shrinking above, this deactivates the badge at once, with no time passing.
  icon.QuickHide();
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_FALSE(icon.currentValue());
}

class Rider : public engine::Component, public IFolowee {
 public:
  // Empty means that there is no place to follow any more, which makes the pop-up close.
  std::optional<engine::Vector3> anchor;
  std::optional<engine::Vector3> Anchor() const override { return anchor; }
};

class RiderPopUp : public FollowingPopUp<Rider> {
 public:
  static constexpr std::string_view kName = "RiderPopUp";
  int initialised = 0;

 protected:
  void InitInternal() override { ++initialised; }
};

class FollowingPopUpTest : public WidgetsTest {
 protected:
  FollowingPopUpTest() {
    Register<RiderPopUp>();
    world.Create("MainCamera").AddComponent<engine::Camera>();  // at the origin, looking along +z
    rider.anchor = engine::Vector3{0, std::tan(30 * engine::Mathf::Deg2Rad) * 5, 10};  // half way up the view
  }

  // Built by its initialiser, so it already exists when the constructor's body sets its anchor.
  Rider& rider = world.Create("Rider").AddComponent<Rider>();
};

TEST_F(FollowingPopUpTest, ThePopUpStaysOverItsAnchorAndClosesInTheFrameTheAnchorGoes) {
  auto& popUp = builder().CreateWindow<RiderPopUp>();
  popUp.Init(&rider);
  EXPECT_EQ(popUp.initialised, 1);
  // Init places the pop-up without waiting for a frame. The anchor is 2.89 up where the view
  // reaches 5.77 above its centre, which is half of the upper 960 canvas units: 480.
  EXPECT_NEAR(popUp.transform().localPosition().y, 1920 / 4.0, 1e-2);
  // This puts the anchor on the camera's axis, so the next frame must bring the pop-up to the
  // centre.
  rider.anchor->y = 0;
  Frame();
  EXPECT_NEAR(popUp.transform().localPosition().y, 0, 1e-3);
  EXPECT_FALSE(engine::ui::UiSystem::Of(world).IsBlockingDrag(0));

  // A Ref turns false once its object is destroyed, so it can be tested after the close, when the
  // plain reference may no longer be used.
  const engine::Ref<RiderPopUp> made(popUp);
  rider.anchor.reset();
  Frame();
  EXPECT_EQ(events.back(), "closed RiderPopUp");
  EXPECT_FALSE(made);
}

TEST_F(FollowingPopUpTest, ThePopUpClosesWhenItsFolloweeIsMissingOrGone) {
  const engine::Ref<RiderPopUp> none(builder().CreateWindow<RiderPopUp>());
  // A null followee is accepted here and leads to a close by the next frame, not to a failure
  // inside Init.
  none->Init(nullptr);
  Frame();
  EXPECT_FALSE(none);

  auto& followed = builder().CreateWindow<RiderPopUp>();
  followed.Init(&rider);
  world.Destroy(rider.gameObject());
  const engine::Ref<RiderPopUp> made(followed);
  Frame(2);
  EXPECT_FALSE(made);
}

TEST_F(FollowingPopUpTest, AnimateShowPopsThePopUpInAfterItsDelay) {
  auto& popUp = builder().CreateWindow<RiderPopUp>();
  popUp.Init(&rider);
  popUp.AnimateShow(0.2f, 0.1f);
  // The scale drops to zero at once, so the pop-up doesn't flash at full size during the delay.
  // The two times add up to the 0.3 s advanced below.
  EXPECT_EQ(popUp.transform().localScale(), engine::Vector3::Zero());
  Advance(0.3);
  EXPECT_EQ(popUp.transform().localScale(), engine::Vector3::One());
}

TEST_F(WidgetsTest, OneClickButtonIgnoresClicksUntilItIsReset) {
  auto& object = world.Create("Buy", root->windowsParent());
  object.AddComponent<engine::ui::RectTransform>();
  object.AddComponent<engine::ui::Image>();
  auto& button = object.AddComponent<OneClickButton>();
  int presses = 0;
  button.onClick().Add([&] { ++presses; });
  Tap(ScreenCentre());
  Tap(ScreenCentre());
  EXPECT_EQ(presses, 1);
  // Without this the button would stay spent; one reset allows one more press.
  button.ResetButton();
  Tap(ScreenCentre());
  EXPECT_EQ(presses, 2);
}

class Hint : public SmartHintButton {
 public:
  std::vector<std::string> calls;

 protected:
  void OnClick() override { calls.push_back("OnClick"); }
  void Subscribe() override { calls.push_back("Subscribe"); }
  void Init() override { calls.push_back("Init"); }
  void Unsubscribe() override { calls.push_back("Unsubscribe"); }
};

TEST_F(WidgetsTest, SmartHintButtonBumpsItsHintInAndShrinksItAway) {
  auto& object = world.Create("Hint button");
  auto& hint = object.AddComponent<Hint>();
  auto& bubble = world.Create("Bubble", &object.transform());
  bubble.SetActive(false);
  hint.hintObject = &bubble;
  // The component starts in this frame, which is when it subscribes.
  Frame();
  EXPECT_EQ(hint.calls, std::vector<std::string>{"Subscribe"});

  hint.TryShow();
  EXPECT_TRUE(bubble.activeSelf());
  EXPECT_TRUE(hint.IsActive());
  EXPECT_EQ(bubble.transform().localScale(), engine::Vector3::Zero());
  Advance(0.15);
  EXPECT_EQ(bubble.transform().localScale(), engine::Vector3::One());

  hint.TryHide();
  EXPECT_FALSE(hint.IsActive());
  Frame();
  hint.TryShow();  // while it shrinks: a punch from full size instead
  EXPECT_EQ(bubble.transform().localScale(), engine::Vector3::One());
  // Longer than the shrink needs, so a shrink that TryShow had failed to cancel would have
  // deactivated the bubble by now.
  Advance(0.5);
  EXPECT_EQ(bubble.transform().localScale(), engine::Vector3::One());
  EXPECT_TRUE(bubble.activeSelf());

  hint.TryHide();
  Advance(0.15);
  EXPECT_FALSE(bubble.activeSelf());
  // The scale is back at full size although the bubble was shrunk away, so hiding leaves no trace
  // on its transform.
  EXPECT_EQ(bubble.transform().localScale(), engine::Vector3::One());
  hint.TryHide();  // not active: nothing more
  // Init ran once for each of the two TryShow calls, and none of the TryHide calls recorded
  // anything.
  EXPECT_EQ(hint.calls, (std::vector<std::string>{"Subscribe", "Init", "Init"}));
  world.DestroyImmediate(object);
}

}  // namespace
}  // namespace ui
