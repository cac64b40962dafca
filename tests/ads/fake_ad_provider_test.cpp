#include "ads/fake/fake_ad_provider.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/fake/fake_ad_installer.h"
#include "ads/fake/fake_banner_panel.h"
#include "content/window_templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_fixture.h"

namespace ads {
namespace {

// The fake provider made by its module in a context with the UI module, the game's own fake ad
// window template, and a world at 20 frames a second on the manual clock.
class FakeAdsTest : public ui::testing_support::UiFrameworkTest {
 protected:
  FakeAdsTest() {
    content::RegisterWindowTemplates(resources.templates());
    auto& binder = context.injectionBinder();
    adsInstaller.ContextInstaller()->ExecuteAfterBind(binder, context.commandBinder());
    provider = std::dynamic_pointer_cast<FakeAdProvider>(binder.GetInstance<IAdProvider>());
  }

  FakeAdWindow* Window() { return world.FindObjectOfType<FakeAdWindow>(); }
  std::string Timer() {
    FakeAdWindow* window = Window();
    return window && window->timer ? window->timer->text() : "(no timer)";
  }

  FakeAdInstaller adsInstaller;
  std::shared_ptr<FakeAdProvider> provider;
};

bool AllAnswers(IAdProvider& ads, bool expected) {
  return ads.HasRewardedVideos() == expected && ads.HasInterstitialVideos() == expected &&
         ads.HasRewardedVideoAndNotCapped("GenericRewarded") == expected &&
         ads.HasInterstitialAndNotCapped("Level_Complete") == expected;
}

TEST_F(FakeAdsTest, AdsAreThereFourRealSecondsAfterStartEvenWhileTheGameIsPaused) {
  ASSERT_TRUE(provider);
  EXPECT_EQ(context.injectionBinder().GetInstance<IAdProvider>(), provider);  // one for the context
  world.time().SetTimeScale(0);
  provider->Start();
  EXPECT_TRUE(AllAnswers(*provider, false));
  Advance(3.9);
  EXPECT_TRUE(AllAnswers(*provider, false));
  Advance(0.2);
  EXPECT_TRUE(AllAnswers(*provider, true));
}

TEST_F(FakeAdsTest, AnInterstitialCountsOneSecondThenClosesAsWatched) {
  auto ad = provider->ShowInterstitialAd("Level_Complete");
  Frame();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->placement->text(), "Level_Complete");
  EXPECT_FALSE(Window()->enableWhenRewarded->activeSelf());
  EXPECT_EQ(Timer(), "1 seconds");
  Window()->TryClose();  // before the end: nothing
  Advance(0.5);
  Window()->TryClose();
  EXPECT_FALSE(ad.IsDone());
  EXPECT_FALSE(Window()->IsClosing());
  Advance(0.6);
  EXPECT_EQ(Timer(), "Close");
  Window()->TryClose();
  ASSERT_TRUE(ad.IsDone());
  EXPECT_EQ(ad.Result(), AdWatchResult::Watched);
  EXPECT_TRUE(Window()->IsClosing());
  Window()->Cancel();  // it has completed: ignored
  EXPECT_EQ(ad.Result(), AdWatchResult::Watched);
  Advance(2);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"opening FakeAdWindow", "opened FakeAdWindow", "closing FakeAdWindow",
                                              "closed FakeAdWindow"}));
}

TEST_F(FakeAdsTest, ARewardedAdCountsTheTemplatesThirtySecondsAndShowsItsNote) {
  auto ad = provider->ShowRewardedAd("GenericRewarded");
  Frame();
  EXPECT_EQ(Timer(), "30 seconds");
  EXPECT_TRUE(Window()->enableWhenRewarded->activeSelf());
  Advance(1.05);
  EXPECT_EQ(Timer(), "29 seconds");
  Window()->Cancel();
  ASSERT_TRUE(ad.IsDone());
  EXPECT_EQ(ad.Result(), AdWatchResult::Closed);
}

TEST_F(FakeAdsTest, TheRemainingTimeRoundsHalvesToEven) {
  struct Case {
    float waitTime;
    const char* label;
  };
  for (const Case& c : {Case{2.5f, "2 seconds"}, Case{3.5f, "4 seconds"}, Case{0.4f, "0 seconds"}}) {
    SCOPED_TRACE(c.label);
    auto ad = provider->ShowRewardedAd("GenericRewarded");
    Window()->waitTime = c.waitTime;  // as a template would have it
    Frame();
    EXPECT_EQ(Timer(), c.label);
    provider->ForceCloseAd();
    EXPECT_EQ(ad.Result(), AdWatchResult::Closed);
    Advance(2);
  }
}

TEST_F(FakeAdsTest, TheTemplatesControlsCloseAndCancel) {
  auto watched = provider->ShowInterstitialAd("Level_Complete");
  Advance(1.1);
  Window()->timer->gameObject().GetComponentInParent<engine::ui::Button>()->Press();
  EXPECT_EQ(watched.Result(), AdWatchResult::Watched);
  Advance(2);
  auto skipped = provider->ShowInterstitialAd("Level_Failed");
  Frame();
  auto* skip = Window()->gameObject().transform().Find("Skip");
  ASSERT_NE(skip, nullptr);
  skip->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(skipped.Result(), AdWatchResult::Closed);
}

// The window's object going by any other way still ends the request.
TEST_F(FakeAdsTest, AWindowDestroyedBeforeItClosesEndsItsRequestClosed) {
  auto ad = provider->ShowRewardedAd("GenericRewarded");
  Frame();
  world.Destroy(Window()->gameObject());
  Frame();
  ASSERT_TRUE(ad.IsDone());
  EXPECT_EQ(ad.Result(), AdWatchResult::Closed);
  provider->ForceCloseAd();  // nothing left to close
}

TEST_F(FakeAdsTest, ARequestOutlivesTheProvider) {
  auto ad = provider->ShowInterstitialAd("Level_Complete");
  provider->Start();
  context.injectionBinder().Unbind<IAdProvider>();
  provider.reset();
  Advance(5);  // the start's delayed call finds no provider
  Window()->TryClose();
  ASSERT_TRUE(ad.IsDone());
  EXPECT_EQ(ad.Result(), AdWatchResult::Watched);
}

TEST_F(FakeAdsTest, WithoutAUiRootTheRequestFails) {
  world.DestroyImmediate(root->gameObject());
  auto ad = provider->ShowInterstitialAd("Level_Complete");
  ASSERT_TRUE(ad.IsDone());
  EXPECT_THROW(ad.Result(), std::runtime_error);
}

// The panel takes a phone banner's size: 320 x 50 points at the screen's density, in canvas units.
TEST_F(FakeAdsTest, TheBannerPanelSizesItselfAndDropsItsImage) {
  provider->ShowBanner();  // no panel: nothing
  auto& canvas = world.Create("BannerCanvas").AddComponent<engine::ui::Canvas>();
  canvas.SetReferenceResolution({540, 960});  // two pixels a unit on the headless phone
  auto& object = world.Create("Banner", &canvas.transform());
  object.AddComponent<engine::ui::RectTransform>();
  auto& image = object.AddComponent<engine::ui::Image>();
  object.AddComponent<FakeBannerPanel>();
  EXPECT_FALSE(image.enabled());  // hidden at once, removed at the end of the frame
  const float dpi = engine::ui::UiSystem::Of(world).Dpi();
  const auto size = object.GetComponent<engine::ui::RectTransform>()->sizeDelta();
  EXPECT_FLOAT_EQ(size.x, dpi * 320 / 163 / 2);
  EXPECT_FLOAT_EQ(size.y, dpi * 50 / 163 / 2);
  Frame();
  EXPECT_EQ(object.GetComponent<engine::ui::Image>(), nullptr);
  provider->ShowBanner();  // the image is gone: nothing to show
  provider->HideBanner();
  canvas.SetReferenceResolution({1080, 1920});
  Frame();
  EXPECT_FLOAT_EQ(object.GetComponent<engine::ui::RectTransform>()->sizeDelta().x, dpi * 320 / 163);
}

}  // namespace
}  // namespace ads
