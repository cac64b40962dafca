/*
 * Checks how Platform picks and creates its data folder, and how it passes on screen, pause and
 * quit events. The folder tests construct a Platform with an explicit path or with HOME and
 * XDG_DATA_HOME altered for the test's duration. The event tests share a fixture that starts from
 * the default state, and count or record callbacks to show that repeating the same state notifies
 * nobody.
 */
#include "engine/platform/platform.h"

#include <stdlib.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::TempFolder;

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved) Apply(name, value);
  }

  void Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first Set of a name records the old value; a second would otherwise save the test's
    // own value and restore that.
    if (!saved.contains(name)) {
      const char* old = ::getenv(name.c_str());
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Apply(name, value);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

  // An empty optional means the variable was not set before, so restoring it unsets it rather than
  // leaving an empty string.
  std::map<std::string, std::optional<std::string>> saved;
};

TEST(PlatformDataFolder, OverrideIsCreatedWithItsParents) {
  TempFolder temp;
  const auto folder = temp / "a" / "b" / "data";
  const Platform platform(folder);
  EXPECT_EQ(platform.PersistentDataPath(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(PlatformDataFolder, DefaultFollowsTheUsersDataDirectory) {
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;  // relative to the temp folder when not absolute
    // Matters only when xdgDataHome has a value; the case without one never looks at it.
    bool xdgIsAbsolute;
    std::string expected;  // relative to the temp folder
  };
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME wins", "xdg", true, "xdg/vorpelquist"},
      {"HOME without XDG_DATA_HOME", std::nullopt, true, "home/.local/share/vorpelquist"},
      {"empty XDG_DATA_HOME", "", false, "home/.local/share/vorpelquist"},
      {"relative XDG_DATA_HOME is ignored", "relative/xdg", false,
       "home/.local/share/vorpelquist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    ScopedEnvironment environment;
    // Both variables are set in every case, so the result does not depend on the environment the
    // tests are started from.
    environment.Set("HOME", (temp / "home").string());
    // An absolute case is joined to the temp folder: "xdg" becomes <temp>/xdg. The empty and
    // relative values are passed as they stand, since being unusable is what they test.
    environment.Set("XDG_DATA_HOME", c.xdgDataHome && c.xdgIsAbsolute
                                         ? std::optional((temp / *c.xdgDataHome).string())
                                         : c.xdgDataHome);
    const Platform platform;
    EXPECT_EQ(platform.PersistentDataPath(), temp / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(temp / c.expected));
  }
}

TEST(PlatformDataFolder, FailuresNameTheFolderOrTheWayOut) {
  TempFolder temp;
  temp.Write("blocker", "a file where a folder should go");
  // The parent is a regular file, so the folder cannot be created whatever the user's permissions.
  const auto folder = temp / "blocker" / "data";
  EXPECT_THAT([&] { Platform platform(folder); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(folder.string())));

  // With neither variable set there is no default to fall back on, and the error has to point to
  // the command-line option instead.
  ScopedEnvironment environment;
  environment.Set("HOME", std::nullopt);
  environment.Set("XDG_DATA_HOME", std::nullopt);
  EXPECT_THAT([] { Platform platform; },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("--data-dir")));
}

TEST(Platform, VersionIsTheProjectVersion) { EXPECT_EQ(Platform::Version(), VQ_EXPECTED_VERSION); }

class PlatformTest : public ::testing::Test {
 protected:
  // Must stay above `platform`, whose initialiser reads its path; members are built in the order
  // they are declared.
  TempFolder temp;
  Platform platform{temp.Path()};
};

TEST_F(PlatformTest, HeadlessScreenIsAnUprightPhone) {
  EXPECT_EQ(platform.ScreenWidth(), 1080);
  EXPECT_EQ(platform.ScreenHeight(), 1920);
  EXPECT_EQ(platform.Dpi(), 440.0f);
  EXPECT_EQ(platform.SafeArea(), Rect(0, 0, 1080, 1920));
}

TEST_F(PlatformTest, SetScreenTellsListenersOfChangesOnly) {
  int changes = 0;
  platform.AddScreenListener([&] { ++changes; });
  const Rect notched(0, 90, 1170, 2352);
  platform.SetScreen(1170, 2532, 460, notched);
  // Identical to the call before, so the count stays at 1.
  platform.SetScreen(1170, 2532, 460, notched);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(platform.ScreenWidth(), 1170);
  EXPECT_EQ(platform.ScreenHeight(), 2532);
  EXPECT_EQ(platform.Dpi(), 460.0f);
  EXPECT_EQ(platform.SafeArea(), notched);

  // Only the safe area differs here, and that alone counts as a change.
  platform.SetScreen(1170, 2532, 460, Rect(0, 0, 1170, 2532));
  EXPECT_EQ(changes, 2);
}

TEST_F(PlatformTest, SetScreenRejectsEmptySizesAndDpi) {
  EXPECT_THROW(platform.SetScreen(0, 1920, 440, {}), std::invalid_argument);
  EXPECT_THROW(platform.SetScreen(1080, -1, 440, {}), std::invalid_argument);
  EXPECT_THROW(platform.SetScreen(1080, 1920, 0, {}), std::invalid_argument);
  // The rejected calls leave the earlier screen in place, including the one whose width was valid
  // and whose height was not.
  EXPECT_EQ(platform.ScreenWidth(), 1080);
}

TEST_F(PlatformTest, PauseIsDeliveredOnChangesOnlyInOrderAdded) {
  std::vector<std::string> heard;
  platform.AddPauseListener([&](bool paused) { heard.push_back(paused ? "a paused" : "a resumed"); });
  platform.AddPauseListener([&](bool paused) { heard.push_back(paused ? "b paused" : "b resumed"); });

  // A new platform is not paused, so this is no change and neither listener hears it.
  platform.NotifyPause(false);  // already running
  platform.NotifyPause(true);
  platform.NotifyPause(true);
  platform.NotifyPause(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"a paused", "b paused", "a resumed", "b resumed"}));
  EXPECT_FALSE(platform.IsPaused());
}

TEST_F(PlatformTest, QuitIsDeliveredOnceAndRemovedListenersHearNothing) {
  std::vector<std::string> heard;
  ListenerId removedFirst{};
  platform.AddQuitListener([&] {
    heard.push_back("a");
    // Captured by reference, because the listener it names is added only after this one. By the
    // time of the quit it holds the real id.
    platform.RemoveQuitListener(removedFirst);  // removing during the delivery is safe
  });
  removedFirst = platform.AddQuitListener([&] { heard.push_back("removed"); });
  const ListenerId removedBefore = platform.AddQuitListener([&] { heard.push_back("gone"); });
  platform.AddQuitListener([&] { heard.push_back("c"); });
  EXPECT_TRUE(platform.RemoveQuitListener(removedBefore));

  platform.NotifyQuit();
  // A second quit reaches nobody, not even "a" and "c", which are still registered.
  platform.NotifyQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(platform.HasQuit());
  // The id was used up by the removal above, which returned true; a repeat finds nothing and
  // returns false.
  EXPECT_FALSE(platform.RemoveQuitListener(removedBefore));
}

}  // namespace
}  // namespace engine
