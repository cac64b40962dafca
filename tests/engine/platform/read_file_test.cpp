/*
 * Checks the three outcomes of ReadFileIfPresent: the exact bytes, nothing for a missing file, and
 * an exception for something that exists but cannot be read as a file.
 */
#include "engine/platform/read_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(ReadFileIfPresent, ReadsBytesExactlyAndTellsMissingFromUnreadable) {
  TempFolder temp;
  // The explicit length 6 keeps the zero byte and the "c" after it; without it the string would
  // end at "b".
  temp.Write("data.bin", std::string("a\r\nb\0c", 6));
  EXPECT_EQ(ReadFileIfPresent(temp / "data.bin"), std::string("a\r\nb\0c", 6));
  EXPECT_EQ(ReadFileIfPresent(temp / "missing"), std::nullopt);
  // A path that runs through a regular file counts as missing, not as an error.
  EXPECT_EQ(ReadFileIfPresent(temp / "data.bin" / "below-a-file"), std::nullopt);

  std::filesystem::create_directory(temp / "folder");
  EXPECT_THAT([&] { ReadFileIfPresent(temp / "folder"); },
              ::testing::ThrowsMessage<std::filesystem::filesystem_error>(
                  ::testing::HasSubstr((temp / "folder").string())));
}

}  // namespace
}  // namespace engine
