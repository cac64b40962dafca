#include <SDL.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "tests/engine/platform/temp_folder.h"

namespace vorpelquist {
namespace {

// A headless race (the game's sounds and haptics included) leaves SDL's video and audio alone,
// so it runs where there is neither a display nor a sound device.
TEST(HeadlessRunTest, AHeadlessRaceNeverStartsSdlsVideoOrAudio) {
  engine::testing::TempFolder folder;
  RunOptions options;
  options.dataDir = folder.Path();
  options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
  options.autoplay = true;
  options.levels = 1;
  ASSERT_EQ(RunHeadless(options), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace vorpelquist
