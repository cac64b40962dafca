/*
 * Covers the toggles that show and change the music, sound and vibration settings, and the tap
 * sounds of buttons and toggles. Each of these components sits beside an engine control and starts
 * in a tick of the world. From then on a change of a settings toggle reaches the setting, the
 * stored preference and the SettingsChanged listeners, whose calls the fixture gathers in order.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "sounds/settings_toggles.h"
#include "sounds/tap_sound.h"
#include "tests/sounds/sound_fixture.h"

namespace sounds {
namespace {

using Announcements = std::vector<std::pair<std::string, bool>>;

// The members are public because the case table's lambdas call MakeToggle through a
// SettingsTogglesTest reference, which protected access from a derived test class would not allow.
class SettingsTogglesTest : public testing_support::SoundTest {
 public:
  void SetUp() override {
    Start();
    // Start has to come first, as it installs the bindings that Get resolves.
    Get<SettingsChanged>()->AddListener([this](const std::string& name, bool value) { announced.emplace_back(name, value); });
  }

  // A toggle control with `Action` on it, started.
  template <class Action>
  engine::ui::Toggle& MakeToggle(bool inverted = true) {
    auto& object = world.Create("Toggle");
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    // Set before the tick, in which the component starts and first shows its setting.
    object.AddComponent<Action>().inverted = inverted;
    world.loop().Tick();
    return toggle;
  }
  // Takes the names used in announcements; any name but Music and Sounds reads the vibration
  // setting.
  bool Setting(const std::string& name) {
    if (name == "Music") return Get<ISounds>()->MusicEnabled();
    if (name == "Sounds") return Get<ISounds>()->SoundsEnabled();
    return Get<IVibrations>()->Enabled();
  }

  Announcements announced;
};

TEST_F(SettingsTogglesTest, TurningMusicOffSilencesItStoresItAndAnnouncesIt) {
  auto& toggle = MakeToggle<MusicToggle>();
  EXPECT_FALSE(toggle.isOn());  // inverted: on means music off
  toggle.SetIsOn(true);
  EXPECT_EQ(VolumeDb("music"), -80);
  EXPECT_EQ(Stored("local:music"), "False");
  EXPECT_EQ(announced, (Announcements{{"Music", false}}));
}

// Each toggle shows its setting (the opposite when inverted) and a click flips the setting.
TEST_F(SettingsTogglesTest, EachToggleShowsAndSetsItsSetting) {
  // The component type is a template argument and cannot be stored in a table, so make wraps the
  // right MakeToggle call.
  struct Case {
    std::string name;
    std::function<engine::ui::Toggle&(SettingsTogglesTest&, bool)> make;
    const char* key;
  };
  const Case cases[] = {
      {"Music", [](SettingsTogglesTest& t, bool inverted) -> auto& { return t.MakeToggle<MusicToggle>(inverted); }, "local:music"},
      {"Sounds", [](SettingsTogglesTest& t, bool inverted) -> auto& { return t.MakeToggle<SoundToggle>(inverted); }, "local:sound"},
      {"Vibrations", [](SettingsTogglesTest& t, bool inverted) -> auto& { return t.MakeToggle<VibroToggle>(inverted); }, "local:vibrations"},
  };
  for (const auto& c : cases) {
    for (const bool inverted : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (inverted ? ", inverted" : ""));
      announced.clear();
      // Each round needs the setting on and leaves it on, as its two clicks turn it off and back.
      ASSERT_TRUE(Setting(c.name));
      auto& toggle = c.make(*this, inverted);
      // With the setting on, an inverted toggle shows off and a plain one shows on.
      EXPECT_EQ(toggle.isOn(), !inverted);
      toggle.OnPointerClick({});
      EXPECT_FALSE(Setting(c.name));
      EXPECT_EQ(Stored(c.key), "False");
      toggle.OnPointerClick({});
      EXPECT_TRUE(Setting(c.name));
      EXPECT_EQ(announced, (Announcements{{c.name, false}, {c.name, true}}));
      // Gone before the next round, so no earlier toggle is left to react to its clicks.
      world.DestroyImmediate(toggle.gameObject());
    }
  }
}

TEST_F(SettingsTogglesTest, AToggleStartsFromTheStoredSetting) {
  Get<IVibrations>()->SetEnabled(false);
  EXPECT_TRUE(MakeToggle<VibroToggle>().isOn());
  EXPECT_FALSE(MakeToggle<VibroToggle>(false).isOn());
  EXPECT_TRUE(announced.empty());  // showing the setting is no change
}

// A listener of the announcement closes the window the toggle sits on, at once.
TEST_F(SettingsTogglesTest, AListenerMayDestroyTheToggleWhileItsChangeIsDelivered) {
  auto& toggle = MakeToggle<SoundToggle>();
  toggle.gameObject().AddComponent<TapSoundToggle>();
  // MakeToggle has already ticked, so the tap component added since needs a frame of its own to
  // start.
  world.loop().Tick();
  auto* object = &toggle.gameObject();
  // This runs inside SetIsOn below, so the toggle is destroyed while still delivering its change.
  // Neither toggle nor object may be used after that call.
  Get<SettingsChanged>()->AddListener([this, object](const std::string&, bool) { world.DestroyImmediate(*object); });
  toggle.SetIsOn(true);
  EXPECT_EQ(Stored("local:sound"), "False");
  EXPECT_EQ(world.FindObjectOfType<engine::ui::Toggle>(), nullptr);
  EXPECT_EQ(SoundObjects(), 0);  // the tap on the gone toggle did not play
}

class TapSoundTest : public testing_support::SoundTest {
 protected:
  void SetUp() override { Start(); }
  // Gives the clip's name when exactly one sound object exists, and otherwise a text such as "(0
  // sounds)", so that a failed comparison shows the count.
  std::string PlayingClip() {
    if (SoundObjects() != 1) return "(" + std::to_string(SoundObjects()) + " sounds)";
    return view->transform().GetChild(0).gameObject().GetComponent<engine::AudioSource>()->clip()->name();
  }
};

TEST_F(TapSoundTest, AButtonTapsTheRecordsTapOrItsOwnSound) {
  auto& object = world.Create("Button");
  auto& button = object.AddComponent<engine::ui::Button>();
  auto& tap = object.AddComponent<TapSoundButton>();
  world.loop().Tick();
  button.Press();
  EXPECT_EQ(PlayingClip(), "Tap");
  // The tap lasts 0.05 s and is over after these 16 frames; PlayingClip needs it gone before the
  // next press.
  RunFor(0.25);
  // Set after the component has started, so the override must be looked up at the press.
  tap.overrideSound = testing_support::Clip(0.1f, "Click");
  button.Press();
  EXPECT_EQ(PlayingClip(), "Click");
}

TEST_F(TapSoundTest, AToggleTapsOnEveryChangeWhileSoundsAreOn) {
  auto& object = world.Create("Toggle");
  auto& toggle = object.AddComponent<engine::ui::Toggle>();
  object.AddComponent<TapSoundToggle>();
  world.loop().Tick();
  toggle.SetIsOn(true);
  EXPECT_EQ(PlayingClip(), "Tap");
  RunFor(0.25);
  // The first tap has ended by now, so a count of 0 below means that the second change made no
  // sound.
  Get<ISounds>()->SetSoundsEnabled(false);
  toggle.SetIsOn(false);
  EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(TapSoundTest, AClickAfterTheTapSoundIsGonePlaysNothing) {
  auto& object = world.Create("Button");
  auto& button = object.AddComponent<engine::ui::Button>();
  auto& tap = object.AddComponent<TapSoundButton>();
  world.loop().Tick();
  // Only the tap component goes. The button stays alive, and its press must not call into the
  // destroyed component.
  world.DestroyImmediate(tap);
  button.Press();
  EXPECT_EQ(SoundObjects(), 0);
}

}  // namespace
}  // namespace sounds
