/*
 * Checks how resources are found under a root folder by a path without extension, and what happens
 * when they are not. The fixture lays out files on disk and captures the log, because the outcomes
 * differ there: a missing resource is quiet, a refused path logs one error, and malformed JSON
 * throws. Listing and loading a whole folder share one order. The last test covers templates,
 * which are registered in memory and looked up by the same kind of path.
 */
#include "engine/resources/resources.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TempFolder;

// The members are built before the constructor body writes any file, so the resources folder is
// filled only after Resources has been given its path. temp must stay declared before resources,
// which takes its root from it.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // Lies beside the root, not in it, so that "../secret" would find a real file if the path were
    // followed.
    temp.Write("secret.txt", "outside the resources");
    temp.Write("resources/Configs/levels_order.txt", "[1, 2]");
    temp.Write("resources/Configs/levels_order.json", "[3]");
    temp.Write("resources/Configs/names.json", "[\"Ann\"]");
    temp.Write("resources/Configs/names.yaml", "- Bob");
    temp.Write("resources/Configs/readme", "no extension");
    temp.Write("resources/Configs/zeta.bin", "b");
    temp.Write("resources/Configs/zeta.alpha", "a");
    temp.Write("resources/Configs/.hidden.txt", "editor leftovers");
    temp.Write("resources/Configs/broken.json", "{\n  \"speed\": 12,\n  \"name\": @\n}");
    temp.Write("resources/Configs/Nested/inner.txt", "below");
  }

  TempFolder temp;
  Resources resources{temp / "resources"};
  ScopedLogCapture capture;
};

TEST_F(ResourcesTest, LoadTextFindsTheNameWithAnyExtensionPreferringTxtThenJson) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Configs/levels_order", "[1, 2]"},  // .txt over .json
      {"Configs/names", "[\"Ann\"]"},       // .json over others
      {"Configs/readme", "no extension"},
      {"Configs/zeta", "a"},  // otherwise the first file name
      {"Configs/Nested/inner", "below"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(resources.LoadText(path), expected) << path;
  EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(ResourcesTest, MissingResourcesAreNulloptQuietly) {
  // Besides plain absences these are a folder, a file whose name starts with a dot, and a name
  // given with its extension, which does not match because paths leave the extension off.
  for (const char* path : {"Configs/absent", "Nowhere/levels_order", "Configs/Nested",
                           "Configs/.hidden", "Configs/levels_order.txt"}) {
    EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
    EXPECT_EQ(resources.LoadJson(path), std::nullopt) << path;
  }
  EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefusedWithAnError) {
  // Some of these, such as "Configs//names", would stay inside the root, yet they are refused too:
  // the form of the path decides, not where it ends up.
  const std::vector<std::string> paths = {"../secret", "Configs/../../secret",
                                          (temp / "secret").string(), "Configs//names",
                                          "./Configs/names", "Configs\\names", "Configs/names/", ""};
  for (const std::string& path : paths) {
    // Starts the count afresh, so that exactly one error is checked for each path.
    capture->Clear();
    EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
    EXPECT_EQ(capture->Texts(LogLevel::Error).size(), 1u) << path;
  }
  capture->Clear();
  EXPECT_TRUE(resources.List("../").empty());
  EXPECT_EQ(capture->Texts(LogLevel::Error).size(), 1u);
}

TEST_F(ResourcesTest, LoadJsonParsesTheChosenFile) {
  // The .txt file is chosen here as well, so the result is its [1, 2] and not the [3] of the .json
  // file.
  EXPECT_EQ(resources.LoadJson("Configs/levels_order"), nlohmann::json::parse("[1, 2]"));
}

TEST_F(ResourcesTest, MalformedJsonNamesTheFileLineAndColumn) {
  EXPECT_THAT([&] { (void)resources.LoadJson("Configs/broken"); },
              ::testing::ThrowsMessage<ResourceError>(::testing::AllOf(
                  ::testing::StartsWith("Configs/broken.json: line 3, column 11: "),
                  HasSubstr("invalid literal"),
                  HasSubstr((temp / "resources" / "Configs" / "broken.json").string()))));
}

TEST_F(ResourcesTest, ListNamesEachFileOnceInByteOrder) {
  temp.Write("resources/Levels/Generated/Area_2.json", "2");
  temp.Write("resources/Levels/Generated/Area_10.json", "10");
  temp.Write("resources/Levels/Generated/Area_1.json", "1");
  // Shares its name with Area_1.json: the list shows the name once, and loading takes the .txt
  // text.
  temp.Write("resources/Levels/Generated/Area_1.txt", "1 as text");
  temp.Write("resources/Levels/Generated/area_0.json", "0");
  temp.Write("resources/Levels/Generated/\xC3\x84rea_3.json", "3");
  temp.Write("resources/Levels/Generated/Old/Area_9.json", "in a subfolder");

  // Upper case sorts before lower case in byte order, and the byte 0xC3 that starts "Ä" sorts
  // after both. The file in Old is left out because listing does not go into subfolders.
  const std::vector<std::string> expected = {
      "Levels/Generated/Area_1", "Levels/Generated/Area_10", "Levels/Generated/Area_2",
      "Levels/Generated/area_0", "Levels/Generated/\xC3\x84rea_3"};
  EXPECT_EQ(resources.List("Levels/Generated"), expected);
  // A trailing slash is accepted for a folder, though LoadText refuses one.
  EXPECT_EQ(resources.List("Levels/Generated/"), expected);
  EXPECT_THAT(resources.LoadAllTexts("Levels/Generated"),
              ElementsAre("1 as text", "10", "2", "0", "3"));
  // The root holds nothing but folders at this point, and folders are not listed.
  EXPECT_THAT(resources.List(""), ElementsAre());
  EXPECT_THAT(resources.List("Levels"), ElementsAre());
}

TEST_F(ResourcesTest, ListOfTheRootHasNoFolderPrefix) {
  temp.Write("resources/AppsFlyerSettings.json", "{}");
  // The entry is the bare name, without a leading slash, so it has the form LoadText accepts.
  EXPECT_THAT(resources.List(""), ElementsAre("AppsFlyerSettings"));
}

TEST_F(ResourcesTest, MissingFolderListsNothingQuietly) {
  EXPECT_TRUE(resources.List("Levels/Missing").empty());
  EXPECT_TRUE(resources.List("Configs/readme").empty());  // a file, not a folder
  EXPECT_TRUE(resources.LoadAllTexts("Levels/Missing").empty());
  // Here the root folder itself does not exist, which is as quiet as a missing subfolder.
  EXPECT_TRUE(Resources(temp / "no-resources").List("").empty());
  EXPECT_TRUE(capture->Entries().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ResourceTemplates, AreServedByPathAndByFolderInPathOrder) {
  // The root only has to be some path: the templates come from the registry, not from files.
  Resources resources{std::filesystem::temp_directory_path()};
  auto& registry = resources.templates();
  registry.Register("UI/HomeWindow", Template("HomeWindow", [](GameObject&) {}));
  registry.Register("UI/GameWindow", Template("GameWindow", [](GameObject&) {}));
  registry.Register("Riders/Player", Template("Player", [](GameObject&) {}));
  // Stops the test on null, because the next line dereferences the result.
  ASSERT_NE(resources.LoadTemplate("UI/HomeWindow"), nullptr);
  EXPECT_EQ(resources.LoadTemplate("UI/HomeWindow")->name(), "HomeWindow");
  EXPECT_EQ(resources.LoadTemplate("UI/Nothing"), nullptr);
  std::vector<std::string> names;
  for (const Template* found : resources.LoadAllTemplates("UI")) names.push_back(found->name());
  // GameWindow comes first although it was registered second, and Player is absent because its
  // path lies under Riders.
  EXPECT_EQ(names, (std::vector<std::string>{"GameWindow", "HomeWindow"}));
}

}  // namespace
}  // namespace engine
