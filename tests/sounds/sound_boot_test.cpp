#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "sounds/sounds.h"
#include "sounds/sounds_view.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"

namespace sounds {
namespace {

using testing_support::GameBoot;

float VolumeDb(GameBoot& boot, const char* parameter) {
  auto* view = boot.world.FindObjectOfType<SoundsView>();
  float db = 1;
  EXPECT_TRUE(view && view->mixer().GetFloat(parameter, db));
  return db;
}

TEST(SoundBoot, TheSoundsViewOfTheLoaderOutlivesItAndTheThemePlaysInTheGameScene) {
  engine::testing::TempFolder data;
  GameBoot boot(data.Path());
  boot.Start();
  ASSERT_TRUE(boot.TickUntilGameSceneLoaded());
  auto* view = boot.world.FindObjectOfType<SoundsView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(&view->gameObject().scene(), &boot.world.persistentScene());
  EXPECT_TRUE(view->source().isPlaying());
  EXPECT_EQ(view->source().clip()->name(), "Theme");
  EXPECT_EQ(boot.preferences.GetString("local:music"), "True");
  EXPECT_EQ(VolumeDb(boot, "sound"), 0);
}

// An advertisement's mute is never stored: a game killed while one plays starts again with the
// player's own settings, even when the preferences were written to disk during the mute.
TEST(SoundBoot, AGameKilledDuringAMuteStartsWithThePlayersSound) {
  engine::testing::TempFolder data;
  {
    GameBoot boot(data.Path());
    boot.Start();
    ASSERT_TRUE(boot.TickUntilGameSceneLoaded());
    auto sounds = boot.binder().GetInstance<ISounds>();
    sounds->SetMusicEnabled(false);
    sounds->Mute();
    sounds->Mute();
    boot.Tick(5);
    boot.preferences.Flush();
  }  // killed: no unmute, no quit
  GameBoot again(data.Path());
  again.Start();
  ASSERT_TRUE(again.TickUntilGameSceneLoaded());
  auto sounds = again.binder().GetInstance<ISounds>();
  EXPECT_TRUE(sounds->SoundsEnabled());
  EXPECT_FALSE(sounds->MusicEnabled());
  EXPECT_EQ(VolumeDb(again, "sound"), 0);
  EXPECT_EQ(VolumeDb(again, "music"), -80);
}

}  // namespace
}  // namespace sounds
