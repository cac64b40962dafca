/*
 * Checks how FileSystemSettings answers GetString from a JSON file in a temporary folder. One
 * settings object lives through each test while the file under it is written, replaced or removed,
 * so its answers must follow the file's present content. An absent file gives no value, while one
 * that is present but unfit throws a std::runtime_error.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/system_settings/file_system_settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace sdk {
namespace {

using ::testing::HasSubstr;

class FileSystemSettingsTest : public ::testing::Test {
 protected:
  std::optional<std::string> Read(const std::string& name) const { return settings.GetString(name); }

  engine::testing::TempFolder folder;
  // Declared after folder, because its initialiser uses folder's path and members are built in
  // order of declaration.
  FileSystemSettings settings{folder / FileSystemSettings::kDefaultFileName};
};

TEST_F(FileSystemSettingsTest, ASettingIsItsTextAndAMissingOneIsNone) {
  EXPECT_EQ(Read("firebase.test.lab"), std::nullopt);  // no file at all
  folder.Write(FileSystemSettings::kDefaultFileName, R"({"firebase.test.lab": "true", "other": null})");
  EXPECT_EQ(Read("firebase.test.lab"), "true");
  EXPECT_EQ(Read("other"), std::nullopt);
  EXPECT_EQ(Read("absent"), std::nullopt);
  folder.Write(FileSystemSettings::kDefaultFileName, R"({"firebase.test.lab": "false"})");
  EXPECT_EQ(Read("firebase.test.lab"), "false");  // read again on every question
}

TEST_F(FileSystemSettingsTest, AFileThatIsNotATableOfTextsFailsSayingWhy) {
  struct Case {
    std::string text;
    std::string why;
  };
  // The last text is both unclosed and deeply nested, yet the size message is expected, so the
  // size limit must be reported ahead of those.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"firebase.test.lab\": ", "not JSON"},
      {"[\"true\"]", "not a JSON object"},
      {R"({"firebase.test.lab": true})", "\"firebase.test.lab\" is not a text"},
      {R"({"firebase.test.lab": {"value": "true"}})", "\"firebase.test.lab\" is not a text"},
      {R"({"a": {"b": {"c": 1}}})", "nested deeper"},
      {std::string(100'000, '['), "larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    folder.Write(FileSystemSettings::kDefaultFileName, c.text);
    try {
      Read("firebase.test.lab");
      ADD_FAILURE() << c.text.substr(0, 60) << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.why)) << c.text.substr(0, 60);
      EXPECT_THAT(error.what(), HasSubstr(FileSystemSettings::kDefaultFileName));
    }
  }
  // A directory now takes the file's name: it exists but cannot be read, which must throw and not
  // pass for the absent file.
  std::filesystem::remove(folder / FileSystemSettings::kDefaultFileName);
  std::filesystem::create_directory(folder / FileSystemSettings::kDefaultFileName);
  EXPECT_THROW(Read("firebase.test.lab"), std::runtime_error);
}

}  // namespace
}  // namespace sdk
