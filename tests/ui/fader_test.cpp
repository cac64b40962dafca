/*
 * Checks how window faders move, scale or hide a panel over time and when they report the end of a
 * fade. A test builds an active panel with one fader, starts a fade with a counting callback, then
 * steps the world frame by frame. At 20 frames a second, Advance(0.1) is two frames, so the
 * asserts before and after a step pin the fade's length. The clouds tests also put a shared
 * transition object in the world, which the fader finds for itself.
 */
#include <functional>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/canvas_group.h"
#include "tests/ui/ui_fixture.h"
#include "ui/bump_cross_fader.h"
#include "ui/clouds_fader.h"
#include "ui/default_fader.h"
#include "ui/slide_fader.h"

namespace ui {
namespace {

using testing_support::UiFrameworkTest;

class FaderTest : public UiFrameworkTest {
 protected:
  // A fader on a panel at (10, 20) whose settings `set` gives before it awakes, as a template's
  // builder would.
  template <class F>
  F& MakeFader(const std::function<void(F&)>& set = {}) {
    auto& panel = world.Create("Panel", root->windowsParent());
    panel.AddComponent<engine::ui::RectTransform>();
    panel.transform().SetLocalPosition({10, 20, 0});
    // The panel is inactive while the fader is added, so the fader's awake waits for
    // SetActive(true), after `set` has written its fields.
    panel.SetActive(false);
    auto& fader = panel.AddComponent<F>();
    if (set) set(fader);
    panel.SetActive(true);
    return fader;
  }

  // Counts calls instead of setting a flag, so a callback that runs twice in one fade shows up as
  // a wrong number. The lambda holds `this`, so it must not outlive the test.
  std::function<void()> Finish() {
    return [this] { ++finished; };
  }

  int finished = 0;
};

struct SlideCase {
  const char* name;
  bool horizontal;
  bool invert;
  engine::Vector3 enterFrom;  // offset from its place when the fade-in starts
  engine::Vector3 leaveTo;    // offset from its place just before the fade-out ends
};

class SlideFaderTest : public FaderTest, public ::testing::WithParamInterface<SlideCase> {
 protected:
  // The same settings lambda serves both directions because it takes the SlideFader base, where
  // `delta` and `invert` live.
  SlideFader& Make() {
    const auto set = [](SlideFader& fader) {
      fader.delta = 100;
      fader.invert = GetParam().invert;
    };
    if (GetParam().horizontal) return MakeFader<RightLeftFader>(set);
    return MakeFader<BottomUpFader>(set);
  }
};

TEST_P(SlideFaderTest, EntersFromDeltaAwayAndLeavesThatWayThenReturnsToItsPlace) {
  const engine::Vector3 place{10, 20, 0};
  auto& fader = Make();
  auto& moved = fader.transform();
  fader.FadeIn(Finish());
  // The offset is applied by the FadeIn call itself, before any frame runs, so the panel is not
  // seen at its place first.
  EXPECT_EQ(moved.localPosition(), place + GetParam().enterFrom);
  Advance(0.1);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  // Four frames of 0.05 s make up the 0.2 s fade: the callback has not run after two and has run
  // once after four.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(moved.localPosition(), place);

  fader.FadeOut(Finish());
  Advance(0.15);
  const engine::Vector3 away = moved.localPosition() - place;
  // Requires more than half the way out in the right direction: with leaveTo (0, -100, 0) the dot
  // product must pass 0.5 * 10000 = 5000, which is a move of over 50 units downwards. The exact
  // easing stays free to change.
  EXPECT_GT(engine::Vector3::Dot(away, GetParam().leaveTo), 0.5f * GetParam().leaveTo.SqrMagnitude());
  EXPECT_EQ(finished, 1);
  Advance(0.05);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(moved.localPosition(), place);  // back in place, for the next show
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideFaderTest,
                         ::testing::Values(SlideCase{"BottomUp", false, false, {0, -100, 0}, {0, -100, 0}},
                                           SlideCase{"BottomUpInverted", false, true, {0, 100, 0}, {0, 100, 0}},
                                           SlideCase{"RightLeft", true, false, {-100, 0, 0}, {-100, 0, 0}},
                                           SlideCase{"RightLeftInverted", true, true, {100, 0, 0}, {100, 0, 0}}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

TEST_F(FaderTest, BumpCrossBumpsInWhileItsGroupAppearsAndShrinksAsItFadesOut) {
  auto& fader = MakeFader<BumpCrossFader>();
  ASSERT_NE(fader.cg(), nullptr);
  auto& moved = fader.transform();
  fader.FadeIn(Finish());
  EXPECT_EQ(moved.localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(fader.cg()->alpha(), 0);
  Advance(0.1);
  // The group is fully visible halfway through, while the scale still has two frames to run; the
  // callback waits for the scale.
  EXPECT_EQ(fader.cg()->alpha(), 1);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(moved.localScale(), engine::Vector3::One());

  fader.FadeOut(Finish());
  Advance(0.1);
  EXPECT_EQ(finished, 1);
  Advance(0.05);
  // The fade-out is shorter than the fade-in: three frames, 0.15 s, against four.
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(fader.cg()->alpha(), 0);
  EXPECT_EQ(moved.localScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
}

// The group is added inside `set`, before the fader awakes. Its switched-off interactable flag
// marks it, so a replacement group would be noticed.
TEST_F(FaderTest, BumpCrossKeepsACanvasGroupTheObjectAlreadyHas) {
  auto& fader = MakeFader<BumpCrossFader>([](BumpCrossFader& made) {
    made.gameObject().AddComponent<engine::ui::CanvasGroup>().SetInteractable(false);
  });
  EXPECT_FALSE(fader.cg()->interactable());
  EXPECT_EQ(fader.gameObject().GetComponents<engine::ui::CanvasGroup>().size(), 1u);
}

TEST_F(FaderTest, DefaultAndCloudsWithoutATransitionFinishAtOnce) {
  // Both faders are made while the list is built, before the first pass. No CloudsTransition
  // exists in this fixture's world, so CloudsFader has nothing to play.
  for (UiFader* fader : std::initializer_list<UiFader*>{&MakeFader<DefaultFader>(), &MakeFader<CloudsFader>()}) {
    finished = 0;
    fader->FadeIn(Finish());
    fader->FadeOut(Finish());
    // An empty callback must be accepted; the count stays at the two calls made before it.
    fader->FadeIn({});
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(fader->gameObject().activeSelf());
  }
}

class CloudsFaderTest : public FaderTest {
 protected:
  // The clouds object is made before any fader, so a fader made in a test can find it.
  CloudsFaderTest() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddBool("CloudTransitionFX").AddState("Clear");
    auto& object = world.Create("Clouds");
    object.AddComponent<engine::Animator>(controller);
    clouds = &object.AddComponent<CloudsTransition>();
    world.time().SetTimeScale(0);  // the game is paused: the clouds still play on real time
  }

  bool CloudsUp() const { return clouds->animator()->GetBool("CloudTransitionFX"); }

  CloudsTransition* clouds = nullptr;
};

TEST_F(CloudsFaderTest, TheWindowShowsBehindTheCloudsOnRealTime) {
  auto& fader = MakeFader<CloudsFader>();
  EXPECT_EQ(fader.clouds(), clouds);
  auto& window = fader.gameObject();
  fader.FadeIn(Finish());
  // The window is switched off during the wait, so the fade has to go on while its own object is
  // inactive.
  EXPECT_FALSE(window.activeSelf());
  EXPECT_TRUE(CloudsUp());
  Advance(0.9);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  // 18 frames and then 2 make 20, one second: only then does the window come back and the clouds
  // flag drop.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(window.activeSelf());
  EXPECT_FALSE(CloudsUp());

  fader.FadeOut(Finish());
  EXPECT_TRUE(CloudsUp());
  Advance(1);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(CloudsUp());
}

// Destroying the fader in mid-fade drops its callback, but the clouds flag must still be reset or
// the clouds would stay over the screen.
TEST_F(CloudsFaderTest, AFaderDestroyedUnderTheCloudsClearsThem) {
  auto& fader = MakeFader<CloudsFader>();
  fader.FadeOut(Finish());
  Frame();
  world.Destroy(fader.gameObject());
  Advance(1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(CloudsUp());
}

}  // namespace
}  // namespace ui
