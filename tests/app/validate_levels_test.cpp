/*
 * Runs the level check on small resource folders and compares its status and messages. Each case
 * lists the files to write into a fresh temporary folder; the check then reads level
 * configurations and areas from there, returns 0 or 1 and writes to two streams. A separate test
 * covers a path that is missing or is not a folder.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/validate_levels.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/levels/race_ready_area.h"

namespace vorpelquist {
namespace {

using ::testing::HasSubstr;
using File = std::pair<std::string, std::string>;  // a path under the resources, its text

struct ValidationCase {
  const char* name;
  std::vector<File> files;
  int status;
  const char* told;  // found in the report on success, among the problems otherwise
};

class ValidateLevelsTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateLevelsTest, ReportsAndFailsOnlyOnErrors) {
  engine::testing::TempFolder resources;
  // A case with no files still has an existing, empty folder, which is a different failure from a
  // missing one.
  for (const auto& [path, text] : GetParam().files) resources.Write(path, text);
  std::ostringstream out, problems;
  EXPECT_EQ(ValidateLevels(resources.Path(), out, problems), GetParam().status);
  // On success the text must be in the report itself. On failure it may be in either stream, so
  // both are searched.
  const std::string told = GetParam().status == 0 ? out.str() : out.str() + problems.str();
  EXPECT_THAT(told, HasSubstr(GetParam().told)) << "out: " << out.str() << "\nproblems: " << problems.str();
}

// The file name and the area's text get the same id, the one a level's AreaId has to match.
File RaceReadyArea(const std::string& id) {
  return {"Levels/Generated/" + id + ".json", levels::testing::RaceReadyAreaText(id)};
}

const File kLevels{"Configs/level_main.txt",
                   R"([{"LevelId": "m1", "AreaId": "Area_1", "CharactersAmount": 4},<NEWLINE>)"
                   R"( {"LevelId": "m2", "AreaId": "Area_2", "CharactersAmount": 1}])"};
// These constants must stay above kCases, which copies them while the file's globals are
// initialised in order.
const File kArea1 = RaceReadyArea("Area_1"), kArea2 = RaceReadyArea("Area_2"), kArea3 = RaceReadyArea("Area_3");

// Most failing cases spoil one thing in an otherwise good set. Leaving out Area_2 breaks m2 and
// gives 1, while adding the unused Area_3 still gives 0. A level with no CharactersAmount counts
// as 0 and fails, whereas m2's 1 passes, since the player is one of the characters.
const ValidationCase kCases[] = {
    {"EveryLevelHasItsArea", {kLevels, kArea1, kArea2}, 0,
     "Amount of area prefabs loaded: 2;\nAmount of levels loaded: 2\n"},
    {"AnUnusedAreaIsOnlyAWarning", {kLevels, kArea1, kArea2, kArea3}, 0,
     "<color=yellow>Area_3</color> wasn't used in current levels list.\n"},
    {"ALevelWithoutItsAreaFails", {kLevels, kArea1}, 1,
     "<color=red>m2</color> hasn't matching areas prefab with id <color=red>Area_2</color>!\n"},
    {"AMalformedAreaFails",
     {kLevels, kArea1, {"Levels/Generated/Area_2.json", R"({"areaId": "Area_2", "roads": [{"width": 8}]})"}}, 1,
     "vorpelquist: Levels/Generated/Area_2.json: roads[0].points: missing"},
    {"AMalformedLevelConfigFails",
     {{"Configs/level_main.txt", R"([{"LevelId": "m1", "AreaId": 1}])"}, kArea1}, 1,
     R"(Config "level_": [0].AreaId: expected string, found number 1)"},
    {"AnEmptyFolderFails", {}, 1, "holds no level configurations (Configs/level_*)"},
    {"AFolderWithoutAreasFails", {kLevels}, 1, "holds no level areas (Levels/Generated)"},
    {"AFolderWithoutLevelConfigsFails", {kArea1, {"Configs/names.txt", R"(["Ada"])"}}, 1,
     "holds no level configurations (Configs/level_*)"},
    {"AnEmptyLevelListFails", {{"Configs/level_main.txt", "[]"}, kArea1}, 1,
     R"(Config "level_" gives no usable value: it is empty)"},
    {"ANullLevelFails", {{"Configs/level_main.txt", "[null]"}, kArea1}, 1,
     R"(Config "level_" gives no usable value: [0]: it is null)"},
    {"ALevelWithoutRidersFails", {{"Configs/level_main.txt", R"([{"LevelId": "m1", "AreaId": "Area_1"}])"}, kArea1}, 1,
     R"(Config "level_" gives no usable value: [0]: level m1 has CharactersAmount 0, fewer than the player)"},
};
// The case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateLevelsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValidateLevels, AResourcesFolderThatDoesNotExistOrIsAFileFails) {
  engine::testing::TempFolder parent;
  parent.Write("file", "{}");
  for (const auto& [name, told] : {std::pair{"no-such-folder", "no-such-folder does not exist"},
                                   std::pair{"file", "file is not a folder"}}) {
    std::ostringstream out, problems;
    EXPECT_EQ(ValidateLevels(parent / name, out, problems), 1);
    EXPECT_THAT(problems.str(), HasSubstr(told));
    // Nothing is reported when the folder itself is refused; the reason goes to the problems
    // alone.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace vorpelquist
