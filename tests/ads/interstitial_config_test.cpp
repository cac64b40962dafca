/*
 * Checks that an interstitial configuration's PostProcess throws std::logic_error while General is
 * unset, and that once it is filled it logs the level as the one Info line, here "Level: 4".
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/interstitial_config.h"
#include "engine/log/capture.h"

namespace ads {
namespace {

TEST(InterstitialConfigTest, ItsHookLogsTheLevelAndFailsWhenNothingWasFilled) {
  engine::ScopedLogCapture log;
  InterstitialConfig config;
  EXPECT_THROW(config.PostProcess(), std::logic_error);
  config.General = std::make_shared<GeneralInterstitialConfig>(GeneralInterstitialConfig{.LevelToShowAd = 4});
  config.PostProcess();
  EXPECT_EQ(log->Texts(engine::LogLevel::Info), std::vector<std::string>{"Level: 4"});
}

}  // namespace
}  // namespace ads
