/*
 * Checks that impacts asked of the vibrations service reach the haptics client only while its
 * setting is on, and how that client copes with a device that refuses patterns or with none. The
 * first tests go through the sound fixture and count the requests the client has recorded. The
 * later ones build a client directly and compare what it did with a fake device, or what it
 * logged.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "sdk/haptics/haptics_client.h"
#include "sounds/vibrations.h"
#include "tests/sounds/sound_fixture.h"

namespace sounds {
namespace {

using sdk::HapticPattern;
using Patterns = std::vector<HapticPattern>;

class VibrationsTest : public testing_support::SoundTest {
 protected:
  void SetUp() override { Start(); }
  IVibrations& vibrations() { return *Get<IVibrations>(); }
  void ImpactEach() {
    vibrations().LightImpact();
    vibrations().HeavyImpact();
    vibrations().SuccessImpact();
  }
};

TEST_F(VibrationsTest, ImpactsReachTheHapticsOnlyWhileTheSettingIsOn) {
  ImpactEach();
  EXPECT_EQ(haptics.requests(), (Patterns{HapticPattern::LightImpact, HapticPattern::HeavyImpact, HapticPattern::Success}));
  vibrations().SetEnabled(false);
  EXPECT_EQ(Stored("local:vibrations"), "False");
  ImpactEach();
  // Still the first three: a request made while the setting is off is not even recorded by the
  // client.
  EXPECT_EQ(haptics.requests().size(), 3u);
  vibrations().SetEnabled(true);
  vibrations().HeavyImpact();
  EXPECT_EQ(haptics.requests().size(), 4u);
}

TEST_F(VibrationsTest, MutingTheSoundLeavesVibrationsAlone) {
  Get<ISounds>()->Mute();
  vibrations().LightImpact();
  EXPECT_EQ(haptics.requests().size(), 1u);
}

// What each request does on a device, and the plain vibration standing in for a heavy impact.
class FakeDevice : public sdk::HapticDevice {
 public:
  FakeDevice(bool shapes, std::vector<std::string>& played) : shapes(shapes), played(played) {}
  bool Play(HapticPattern pattern) override {
    if (shapes) played.push_back("pattern " + std::to_string(static_cast<int>(pattern)));
    // False reports the pattern as not played, which leads the client to try Vibrate for a heavy
    // impact.
    return shapes;
  }
  bool Vibrate(int milliseconds) override {
    played.push_back("vibrate " + std::to_string(milliseconds));
    return true;
  }

 private:
  bool shapes;
  std::vector<std::string>& played;
};

TEST(HapticsClient, ADeviceThatCannotShapeFeedbackVibratesOnlyForAHeavyImpact) {
  struct Case {
    bool shapes;
    std::vector<std::string> played;
  };
  for (const Case& c : {Case{true, {"pattern 0", "pattern 1", "pattern 2"}}, Case{false, {"vibrate 60"}}}) {
    SCOPED_TRACE(c.shapes);
    // Declared before the client, which owns the device: the device writes through a reference to
    // this vector, so the vector has to outlive it.
    std::vector<std::string> played;
    sdk::HapticsClient client(std::make_unique<FakeDevice>(c.shapes, played));
    client.LightImpact();
    client.HeavyImpact();
    client.SuccessImpact();
    EXPECT_EQ(played, c.played);
    // Requests are recorded whatever the device made of them: three here, even where only "vibrate
    // 60" was played.
    EXPECT_EQ(client.requests().size(), 3u);
    EXPECT_TRUE(client.hasDevice());
  }
}

TEST(HapticsClient, WithoutADeviceEveryRequestIsKeptAndTheNoOpLoggedOnce) {
  engine::ScopedLogCapture log;
  sdk::HapticsClient client;
  client.HeavyImpact();
  client.LightImpact();
  client.HeavyImpact();
  EXPECT_EQ(client.requests(), (Patterns{HapticPattern::HeavyImpact, HapticPattern::LightImpact, HapticPattern::HeavyImpact}));
  EXPECT_EQ(log->Texts(engine::LogLevel::Info),
            std::vector<std::string>{"Haptics: no device can play a heavy impact; haptic feedback is not felt"});
  EXPECT_FALSE(client.hasDevice());
}

}  // namespace
}  // namespace sounds
