#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_disabler.h"
#include "ads/advertiser.h"
#include "ads/advertising_installer.h"
#include "ads/advertising_signals.h"
#include "core/async/coroutiner_context_view.h"
#include "core/di/context.h"
#include "engine/loop/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveables_registry.h"
#include "sounds/sounds.h"
#include "tests/ads/scripted_ad_provider.h"

namespace ads::testing {

// Sounds that only note their mutes in the shared journal.
class NotedSounds : public sounds::ISounds {
 public:
  explicit NotedSounds(std::vector<std::string>& journal) : journal(journal) {}
  bool SoundsEnabled() const override { return depth == 0; }
  void SetSoundsEnabled(bool) override {}
  bool MusicEnabled() const override { return depth == 0; }
  void SetMusicEnabled(bool) override {}
  void PlayTheme(std::shared_ptr<const engine::AudioClip>) override {}
  void PlaySound(std::shared_ptr<const engine::AudioClip>, float, float, float, float) override {}
  void Mute() override {
    ++depth;
    journal.push_back("mute");
  }
  void Unmute() override {
    --depth;
    journal.push_back("unmute");
  }
  void ApplyDefaultSettings(bool, bool) override {}

  int depth = 0;

 private:
  std::vector<std::string>& journal;
};

// The advertising module installed in a context of its own over a world on the manual clock, a
// scripted provider and sounds that note their mutes; the nine signals are noted as
// "<signal> <arguments>". Frame() runs one 1/60 s frame.
class AdvertiserTest : public ::testing::Test {
 protected:
  AdvertiserTest() {
    auto& runner = world.CreateInScene("Runner", world.persistentScene());
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Clock>().ToValue(clock);
    binder.Bind<core::ICoroutineProvider>().ToValue(runner.AddComponent<core::CoroutinerContextView>());
    binder.Bind<sounds::ISounds>().ToValue(sounds);
    binder.Bind<saves::ISaveablesRegistry>().ToValue(saveables);
    binder.Bind<saves::SaveRequested>().ToSingleton();
    config->General = std::make_shared<GeneralInterstitialConfig>(GeneralInterstitialConfig{.LevelToShowAd = 3});
    binder.Bind<InterstitialConfig>().ToValue(config);
    provider->journal = &journal;
    context.AttachTo(world);
  }

  // Installs the module, with the provider bound unless told otherwise, and initialises the
  // advertiser as the module's start does.
  void Install(bool withProvider = true) {
    auto& binder = context.injectionBinder();
    if (withProvider) binder.Bind<IAdProvider>().ToValue(provider);
    AdvertisingInstaller installer;
    installer.ContextInstaller()->ExecuteAfterBind(binder, context.commandBinder());
    Note<InterstitialAdRequested>("InterstitialAdRequested");
    Note<InterstitialAdStarted>("InterstitialAdStarted");
    Note<InterstitialAdWatched>("InterstitialAdWatched");
    Note<RewardedAdRequested>("RewardedAdRequested");
    Note<RewardedAdStarted>("RewardedAdStarted");
    Note<RewardedAdWatched>("RewardedAdWatched");
    Note<BannerRequested>("BannerRequested");
    Note<BannerStarted>("BannerStarted");
    Note<BannerWatched>("BannerWatched");
    const auto initializer = installer.LogicInitializer();
    binder.InjectInto(*initializer);
    initializer->Prepare();
    advertiser = std::dynamic_pointer_cast<Advertiser>(binder.GetInstance<IAdvertiser>());
    disabler = binder.GetInstance<IAdDisabler>();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.loop().Tick();
  }
  // Moves the clock on by `seconds` of real time, then runs the frame that drains what it posted.
  void Wait(double seconds) {
    clock.Advance(seconds);
    Frame();
  }

  static std::string Text(bool value) { return value ? "true" : "false"; }
  static std::string Text(AdWatchResult result) { return std::string(NameOf(result)); }
  static std::string Text(const std::string& text) { return text; }

  engine::ManualClock clock;
  engine::World world{clock};
  std::vector<std::string> journal;
  NotedSounds sounds{journal};
  saves::SaveablesRegistry saveables;
  std::shared_ptr<InterstitialConfig> config = std::make_shared<InterstitialConfig>();
  std::shared_ptr<ScriptedAdProvider> provider = std::make_shared<ScriptedAdProvider>();
  std::optional<di::Context> contextHolder{std::in_place};
  di::Context& context = *contextHolder;
  std::shared_ptr<Advertiser> advertiser;
  std::shared_ptr<IAdDisabler> disabler;

 private:
  template <class S>
  void Note(const char* name) {
    context.injectionBinder().GetInstance<S>()->AddListener([this, name](const auto&... args) {
      std::string line = name;
      ((line += " " + Text(args)), ...);
      journal.push_back(line);
    });
  }
};

}  // namespace ads::testing
