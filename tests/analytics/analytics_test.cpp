/*
 * Checks how the hub passes an event on to its registered platforms by tag, and how the test-lab
 * flag stops platforms from registering. Each test registers noting platforms through the fixture,
 * sends events through the hub and then reads what the platforms or the log recorded. The test-lab
 * flag lives outside both the hub and the fixture, so the fixture puts it back when a test ends.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics.h"
#include "analytics/test_lab_detector.h"
#include "engine/log/capture.h"
#include "sdk/system_settings/file_system_settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A platform that notes the events it gets; it may throw, or register another platform, instead.
class NotingPlatform : public IAnalyticsPlatform {
 public:
  explicit NotingPlatform(std::vector<std::string> tags) : tags(std::move(tags)) {}

  const std::vector<std::string>& Tags() const override { return tags; }
  void TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) override {
    // The hook runs before the event is noted, so a hook that throws leaves events and received as
    // they were.
    if (onEvent) onEvent();
    events.push_back(eventName);
    received = parameters;
  }
  void TrackGameEvent(const std::string&) override {}
  void TrackGameEvent(const std::string&, const std::string&, int) override {}
  void TrackGameEvent(const std::string&, const std::string&, const std::string&) override {}
  void TrackBusinessEvent(const std::string&, const Decimal&, const SpendingInfo&, const std::string&,
                          const std::string&, const std::string&) override {}

  std::vector<std::string> tags;
  std::vector<std::string> events;
  ParameterMap received;
  std::function<void()> onEvent;
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // Returns the platform even when the hub refuses it, as it does in a test lab, so callers check
  // the hub or the platform's events for the outcome.
  std::shared_ptr<NotingPlatform> Register(std::vector<std::string> tags) {
    auto platform = std::make_shared<NotingPlatform>(std::move(tags));
    hub.RegisterPlatform(platform);
    return platform;
  }
  // The test-lab flag as a system settings file says it, read the way the game would.
  void DetectTestLab(const std::string& json) {
    folder.Write("system_settings.json", json);
    TestLabDetector::Detect(sdk::FileSystemSettings(folder / "system_settings.json"));
  }
  ~AnalyticsTest() override {
    // The flag outlives the fixture and would keep the next test's platforms from registering. The
    // folder is still usable here, as members are destroyed after the destructor's body.
    if (TestLabDetector::IsRunningInTestLab()) DetectTestLab("{}");
  }

  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
  Analytics hub;
};

TEST_F(AnalyticsTest, AnEventReachesThePlatformsItsTagNamesAndThoseTaggedDebugLog) {
  const auto firebase = Register({"firebase", "fr"});
  const auto appsFlyer = Register({"af", "appsflyer"});
  const auto facebook = Register({"Facebook", "fb"});
  const auto debug = Register({"DebugLog"});
  struct Case {
    std::string tag;
    std::vector<std::shared_ptr<NotingPlatform>> reached;
  };
  // Tags are matched with their case, so FB misses the platform tagged fb and reaches only
  // DebugLog. An unknown tag does the same, while an empty tag reaches every platform.
  const Case cases[] = {
      {"firebase", {firebase, debug}}, {"fr", {firebase, debug}}, {"appsflyer", {appsFlyer, debug}},
      {"fb", {facebook, debug}},       {"FB", {debug}},           {"unknown", {debug}},
      {"", {firebase, appsFlyer, facebook, debug}},
  };
  for (const auto& c : cases) {
    for (const auto& platform : {firebase, appsFlyer, facebook, debug}) platform->events.clear();
    hub.TrackGameEventWithTag(c.tag, "LevelStarted", Parameters::Value().Add("level", 1).Dictionary());
    for (const auto& platform : {firebase, appsFlyer, facebook, debug}) {
      const bool expected = std::find(c.reached.begin(), c.reached.end(), platform) != c.reached.end();
      EXPECT_EQ(platform->events.size(), expected ? 1u : 0u) << "tag \"" << c.tag << "\", " << platform->tags[0];
    }
  }
  // Clearing events leaves received alone, so this holds the map of the last case that reached
  // firebase, the one with the empty tag.
  EXPECT_EQ(firebase->received, Parameters::Value().Add("level", 1).Dictionary());
}

TEST_F(AnalyticsTest, APlatformThatThrowsIsLoggedAndTheOthersStillGetTheEvent) {
  const auto first = Register({"firebase"});
  const auto throwing = Register({"firebase"});
  const auto last = Register({"firebase"});
  // The throwing platform sits between two others, so the test shows both that earlier deliveries
  // stand and that later ones still happen.
  throwing->onEvent = [] { throw std::runtime_error("service down"); };
  hub.TrackGameEventWithTag("firebase", "LevelEnded", {});
  EXPECT_THAT(first->events, ElementsAre("LevelEnded"));
  EXPECT_THAT(last->events, ElementsAre("LevelEnded"));
  EXPECT_THAT(log->Texts(engine::LogLevel::Exception), ElementsAre("service down"));
}

TEST_F(AnalyticsTest, WithNoPlatformEveryEventIsDroppedWithAWarning) {
  hub.TrackGameEventWithTag("firebase", "LevelStarted", {});
  hub.TrackGameEventWithTag("", "LevelEnded", {});
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning),
              ElementsAre("No analytics platforms connected", "No analytics platforms connected"));
}

TEST_F(AnalyticsTest, APlatformRegisteredWhileAnEventIsSentGetsOnlyTheNextOne) {
  const auto first = Register({"firebase"});
  std::shared_ptr<NotingPlatform> late;
  // Registering from inside a delivery changes the hub's platforms while it is sending. The new
  // platform must not be given the event under way, and the check for null keeps the second event
  // from registering another.
  first->onEvent = [&] {
    if (!late) late = Register({"firebase"});
  };
  hub.TrackGameEventWithTag("firebase", "LevelStarted", {});
  ASSERT_NE(late, nullptr);
  EXPECT_THAT(late->events, IsEmpty());
  hub.TrackGameEventWithTag("firebase", "LevelEnded", {});
  EXPECT_THAT(late->events, ElementsAre("LevelEnded"));
}

TEST_F(AnalyticsTest, InATestLabNoPlatformRegistersAndTheDetectionSaysWhatItRead) {
  DetectTestLab(R"({"firebase.test.lab": "true"})");
  EXPECT_TRUE(TestLabDetector::IsRunningInTestLab());
  EXPECT_TRUE(log->Contains("Running in test lab = true"));
  Register({"firebase"});
  EXPECT_THAT(hub.Platforms(), IsEmpty());

  DetectTestLab("{}");
  EXPECT_FALSE(TestLabDetector::IsRunningInTestLab());
  EXPECT_TRUE(log->Contains("Running in test lab = "));
  Register({"firebase"});
  EXPECT_EQ(hub.Platforms().size(), 1u);
}

TEST_F(AnalyticsTest, ASettingThatCannotBeReadFailsTheDetectionAndLeavesTheFlag) {
  DetectTestLab(R"({"firebase.test.lab": "true"})");
  // The JSON breaks off after the colon, so the read throws before the flag changes and the
  // earlier true stays.
  EXPECT_THROW(DetectTestLab(R"({"firebase.test.lab": )"), std::runtime_error);
  EXPECT_TRUE(TestLabDetector::IsRunningInTestLab());
}

}  // namespace
}  // namespace analytics
