#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/loop/clock.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "flow/flow_signals.h"
#include "sdk/haptics/haptics_client.h"
#include "sounds/game_sounds.h"
#include "sounds/sound_module.h"
#include "sounds/sounds_view.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/recording_audio_backend.h"

namespace sounds::testing_support {

inline std::shared_ptr<const engine::AudioClip> Clip(float seconds, const char* name = "Clip") {
  return std::make_shared<engine::AudioClip>(name, seconds);
}

// The sound module installed in a context on a world of 1/64 s frames (exact sums of game time),
// with a SoundsView in the loaded scene, the preferences in a temporary folder and the settings
// record of `Record` (the shipped one unless a test writes its own before Start). Sources play on
// a null backend the test can read, which also remembers every voice started.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    engine::InstallAudioBackend(&device);
    world.loop().SetTargetFrameRate(64);
    view = &world.Create("SoundsView").AddComponent<SoundsView>();
  }
  ~SoundTest() override { engine::InstallAudioBackend(nullptr); }

  void WriteRecord(const std::string& json) { temp.Write("resources/Settings/SoundSettingsData.json", json); }

  // Installs the module and makes GameSounds, as the module's start does.
  void Start() {
    if (!std::filesystem::exists(temp / "resources/Settings/SoundSettingsData.json"))
      WriteRecord(R"({"music": {"name": "Theme", "notes": [[440, 2]]}, "tap": {"name": "Tap", "notes": [[880, 0.05]]}})");
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Preferences>().ToValue(preferences);
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<sdk::HapticsClient>().ToValue(haptics);
    binder.Bind<flow::GameSceneLoaded>().ToSingleton();
    core::ModuleInstaller& installer = module;
    installer.RegisterTypes(binder);
    installer.ExecuteAfterBind(binder, context.commandBinder());
    context.AttachTo(world);
    binder.GetInstance<GameSounds>();
  }

  template <class T>
  std::shared_ptr<T> Get() {
    return context.injectionBinder().GetInstance<T>();
  }
  float VolumeDb(const char* parameter) {
    float db = 1;
    EXPECT_TRUE(view->mixer().GetFloat(parameter, db)) << parameter;
    return db;
  }
  std::string Stored(const char* key) { return preferences.GetString(key, "(none)"); }
  void RunFor(double seconds) {
    for (int frames = static_cast<int>(seconds * 64); frames > 0; --frames) world.loop().Tick();
  }
  int SoundObjects() { return static_cast<int>(view->transform().Children().size()); }

  engine::testing::TempFolder temp;
  ::testing_support::RecordingAudioBackend device;
  engine::Preferences preferences{temp / "prefs.json"};
  engine::Resources resources{temp / "resources"};
  sdk::HapticsClient haptics;
  engine::ManualClock clock;
  engine::World world{clock, 7};
  engine::Scene& scene = world.scenes().CreateScene("Loader");
  di::Context context;
  SoundModule module;
  SoundsView* view = nullptr;
};

}  // namespace sounds::testing_support
