#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/display_detection.h"
#include "app/windowed_run.h"
#include "content/materials.h"
#include "engine/math/color.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/png_image.h"

namespace vorpelquist {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The autopilot taps play at once; the race is on from about frame 320, after the countdown.
constexpr int kRaceFrame = 480;

// Whether a lit pixel shows `material`: the same hue at a brightness the light and fog may give
// it (a shade darker or brighter), each channel within `tolerance`.
bool Shows(const std::uint8_t* pixel, const engine::Color& material, float tolerance = 14) {
  const float colour[] = {material.r * 255, material.g * 255, material.b * 255};
  const float sum = colour[0] + colour[1] + colour[2];
  const float scale = (static_cast<float>(pixel[0]) + pixel[1] + pixel[2]) / std::max(sum, 1.0f);
  if (scale < 0.6f || scale > 1.8f) return false;
  for (int channel = 0; channel < 3; ++channel)
    if (std::abs(static_cast<float>(pixel[channel]) - std::min(colour[channel] * scale, 255.0f)) > tolerance)
      return false;
  return true;
}

// The real executable's screenshot path, in-process: a hidden 540x960 window on this test's
// display (a private Xvfb server from the test runner), the autopilot racing, frame 480 written.
class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!EnvironmentHasDisplay()) GTEST_SKIP() << "no X server could be started (is Xvfb installed?)";
    RunOptions options;
    options.autoplay = true;
    Shoot(options, kRaceFrame);
  }

  void Shoot(RunOptions options, int frame) {
    options.dataDir = folder / "data";
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
    WindowedOptions windowed;
    windowed.window = {kWidth, kHeight};
    windowed.screenshot = folder / "shot.png";
    windowed.screenshotFrame = frame;
    ASSERT_EQ(RunWindowed(options, windowed), 0);
    auto read = testing_support::PngImage::Read(folder / "shot.png");
    ASSERT_TRUE(read);
    image = std::move(*read);
  }

  // How many pixels of the rows [top, bottom) and columns [left, right) pass `test`.
  template <class Test>
  int Count(int left, int top, int right, int bottom, Test test) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += test(image.At(x, y)) ? 1 : 0;
    return count;
  }

  engine::testing::TempFolder folder;
  testing_support::PngImage image;
};

TEST_F(ScreenshotTest, ARaceFrameShowsTheRoadThePlayersRiderAndTheHudsProgressBar) {
  ASSERT_EQ(image.widthPx, kWidth);
  ASSERT_EQ(image.heightPx, kHeight);

  std::set<std::uint32_t> colours;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      const auto* pixel = image.At(x, y);
      colours.insert(static_cast<std::uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2]);
    }
  EXPECT_GT(colours.size(), 100u) << "the picture is nearly blank";

  // The road runs ahead of the rider: most of the lower half is its surface.
  const engine::Color road = content::Looks().road->color;
  const int lowerHalf = kWidth * (kHeight / 2);
  const int roadPixels = Count(0, kHeight / 2, kWidth, kHeight, [&](const std::uint8_t* p) { return Shows(p, road); });
  EXPECT_GT(roadPixels, lowerHalf * 4 / 10) << "road pixels in the lower half: " << roadPixels;

  // The player's bike, in its own colour, low in the middle of the screen, where the chase
  // camera keeps it.
  const engine::Color bike = content::RiderPaintOf(0, 0).bike->color;
  double sumX = 0, sumY = 0;
  int bikePixels = 0;
  for (int y = kHeight / 2; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Shows(image.At(x, y), bike, 24)) {
        sumX += x;
        sumY += y;
        ++bikePixels;
      }
  ASSERT_GT(bikePixels, 400) << "the player's rider is not in the lower half";
  EXPECT_NEAR(sumX / bikePixels, kWidth / 2.0, kWidth * 0.12);
  EXPECT_GT(sumY / bikePixels, kHeight * 0.5);
  EXPECT_LT(sumY / bikePixels, kHeight * 0.85);

  // The HUD's progress bar: 560 x 36 canvas units, 40 below the top edge, centred, on a canvas
  // of 1080 units across; its fill (the progress so far) starts at its left end.
  const float scale = kWidth / 1080.0f;
  const int barLeft = static_cast<int>(std::lround((kWidth - 560 * scale) / 2));
  const int barTop = static_cast<int>(std::lround(40 * scale));
  const int barBottom = barTop + static_cast<int>(std::lround(36 * scale));
  const engine::Color fill(1, 0.78f, 0.2f, 1);
  const auto isFill = [&](const std::uint8_t* p) { return Shows(p, fill, 6); };
  EXPECT_TRUE(isFill(image.At(barLeft + 2, (barTop + barBottom) / 2)));
  EXPECT_FALSE(isFill(image.At(barLeft - 3, (barTop + barBottom) / 2)));
  EXPECT_FALSE(isFill(image.At(barLeft + 2, barTop - 3)));
  EXPECT_FALSE(isFill(image.At(barLeft + 2, barBottom + 2)));
  const int inBar = Count(barLeft, barTop, kWidth - barLeft, barBottom, isFill);
  EXPECT_GT(inBar, 0);
  EXPECT_EQ(Count(0, barBottom + 2, kWidth, kHeight / 4, isFill), 0) << "bar colour below the bar";
}

// The debug build's panel, opened at the start as the command line's --debug-panel asks.
class DebugPanelScreenshotTest : public ScreenshotTest {
 protected:
  void SetUp() override {
    if (!EnvironmentHasDisplay()) GTEST_SKIP() << "no X server could be started (is Xvfb installed?)";
    RunOptions options;
    options.buildType = core::BuildType::Debug;
    options.debugPanel = true;
    Shoot(options, 150);
  }
};

TEST_F(DebugPanelScreenshotTest, ThePanelCoversTheScreenWithItsSectionsHeadersFromTopToBottom) {
  // The section headers' gold, in bands from the top quarter down to the lower quarter.
  const engine::Color header(1, 0.82f, 0.3f, 1);
  const auto isHeader = [&](const std::uint8_t* p) { return Shows(p, header, 20); };
  for (int quarter = 0; quarter < 3; ++quarter)
    EXPECT_GT(Count(0, quarter * kHeight / 4, kWidth, (quarter + 1) * kHeight / 4, isHeader), 100) << quarter;
  // Its buttons, in the controls' green, in most rows.
  const auto isButton = [&](const std::uint8_t* p) { return Shows(p, engine::Color(0.13f, 0.62f, 0.32f, 1), 10); };
  EXPECT_GT(Count(0, 0, kWidth, kHeight, isButton), kWidth * kHeight / 8);
}

}  // namespace
}  // namespace vorpelquist
