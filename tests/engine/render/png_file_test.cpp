/*
 * Writes small images as PNG files in a temporary folder and checks either the pixels read back or
 * the reason given for a failure. Both tests pass a string that the writer fills in when it
 * returns false.
 */
#include "engine/render/png_file.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"
#include "tests/support/png_image.h"

namespace engine {
namespace {

TEST(PngFileTest, PixelsReadBackAsWrittenTopRowFirst) {
  testing::TempFolder folder;
  // 3 x 2: the top row red, green, blue; the bottom row half-transparent grey, black, white.
  const std::vector<std::uint8_t> rgba{255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                       128, 128, 128, 128, 0, 0,   0, 255, 255, 255, 255, 255};
  std::string whyNot;
  ASSERT_TRUE(WritePng(folder / "frame.png", 3, 2, rgba, whyNot)) << whyNot;
  const auto image = testing_support::PngImage::Read(folder / "frame.png");
  // Stops the test here if the file could not be read, since the lines below dereference the
  // result.
  ASSERT_TRUE(image);
  EXPECT_EQ(image->widthPx, 3);
  EXPECT_EQ(image->heightPx, 2);
  EXPECT_EQ(image->rgba, rgba);
}

TEST(PngFileTest, FailuresSayWhyAndLeaveNoFile) {
  testing::TempFolder folder;
  // Four bytes are exactly one RGBA pixel, so the 1x1 cases fail on their path alone, while 2x1
  // would need eight bytes.
  const std::vector<std::uint8_t> pixel{1, 2, 3, 4};
  struct Case {
    const char* what;
    std::filesystem::path path;
    int widthPx, heightPx;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder that does not exist", folder / "missing" / "frame.png", 1, 1, "No such file or directory"},
      {"a folder, not a file", folder.Path(), 1, 1, "Is a directory"},
      {"more pixels than the data holds", folder / "big.png", 2, 1, "is not 2x1 RGBA pixels"},
      {"no pixels", folder / "empty.png", 0, 0, "is not 0x0 RGBA pixels"},
  };
  for (const Case& test : cases) {
    std::string whyNot;
    EXPECT_FALSE(WritePng(test.path, test.widthPx, test.heightPx, pixel, whyNot)) << test.what;
    EXPECT_NE(whyNot.find(test.path.string()), std::string::npos) << test.what << ": " << whyNot;
    EXPECT_NE(whyNot.find(test.reason), std::string::npos) << test.what << ": " << whyNot;
  }
  // The refused sizes had writable paths, so this shows that no empty or partial file stays
  // behind.
  EXPECT_EQ(folder.Names().size(), 0u);
}

}  // namespace
}  // namespace engine
