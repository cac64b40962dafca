/*
 * Tests the report that compares the area ids named by level configs with the area templates at
 * hand. The first part feeds LevelsReport with templates made in memory and compares the whole
 * text, header included. The second part runs the validator through the binder over area files in
 * a temporary folder, which shows that the files are found, read and passed on to the same report.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/resources/resources.h"
#include "levels/levels_validator.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/levels/race_ready_area.h"

namespace levels {
namespace {

using Configs = std::vector<std::shared_ptr<LevelConfig>>;

// Only the two ids matter to the report; the other fields keep their defaults.
std::shared_ptr<LevelConfig> Config(std::string levelId, std::string areaId) {
  return std::make_shared<LevelConfig>(LevelConfig{.LevelId = std::move(levelId), .AreaId = std::move(areaId)});
}

// Has to match the real header character for character, since the tests compare whole reports and
// not parts of them.
std::string Header(int templates, int levels) {
  return "<color=yellow>Level configs to areas prefabs matching verification:</color>\n"
         "Amount of area prefabs loaded: " + std::to_string(templates) + ";\nAmount of levels loaded: " +
         std::to_string(levels) + "\n";
}

struct ReportCase {
  const char* name;
  std::vector<std::string> templateIds;
  // Pairs and not a map, so the configs keep their order and the errors can be checked in that
  // order.
  std::vector<std::pair<std::string, std::string>> levels;  // level id, area id
  std::string lines;  // the report after its header
};

class LevelsReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(LevelsReportTest, ListsErrorsByConfigThenWarningsByTemplate) {
  std::vector<std::shared_ptr<const AreaTemplate>> templates;
  for (const auto& id : GetParam().templateIds)
    templates.push_back(std::make_shared<const AreaTemplate>(AreaData{id, {}}));
  Configs configs;
  for (const auto& [levelId, areaId] : GetParam().levels) configs.push_back(Config(levelId, areaId));
  // The counts in the header are the sizes of the lists, with duplicates included: two templates
  // of one id count as 2.
  EXPECT_EQ(LevelsReport(templates, configs),
            Header(static_cast<int>(templates.size()), static_cast<int>(configs.size())) + GetParam().lines);
}

// Several configs may share one area, as t1 and m1 do in the first case. Two templates of one id
// give a single error for the config and no warning, as both count as used. In the fourth case the
// warnings follow the order of the templates, Area_3 before Area_2, and not the order of their
// ids; Area_1 is left out because t1 names it.
const ReportCase kReports[] = {
    {"EveryConfigMatchesOneTemplate", {"Area_1", "Area_2"}, {{"t1", "Area_1"}, {"t2", "Area_2"}, {"m1", "Area_1"}}, ""},
    {"NoTemplatesLeavesEveryConfigUnmatched",
     {},
     {{"t1", "Area_1"}, {"m1", "Area_3"}},
     " <color=red>Error</color> Level config with id: <color=red>t1</color> hasn't matching areas prefab with id "
     "<color=red>Area_1</color>!\n"
     " <color=red>Error</color> Level config with id: <color=red>m1</color> hasn't matching areas prefab with id "
     "<color=red>Area_3</color>!\n"},
    {"TwoTemplatesOfOneIdAreOneErrorAndBothUsed",
     {"Area_1", "Area_1"},
     {{"t1", "Area_1"}},
     " <color=red>Error</color> Level config with id: <color=red>t1</color> has multiple areas id matching!\n"},
    {"TemplatesNoConfigNamesAreWarnedAboutInOrder",
     {"Area_3", "Area_1", "Area_2"},
     {{"m1", "Area_9"}, {"t1", "Area_1"}},
     " <color=red>Error</color> Level config with id: <color=red>m1</color> hasn't matching areas prefab with id "
     "<color=red>Area_9</color>!\n"
     " <color=yellow>Warning</color> Area prefab with id <color=yellow>Area_3</color> wasn't used in current levels "
     "list.\n"
     " <color=yellow>Warning</color> Area prefab with id <color=yellow>Area_2</color> wasn't used in current levels "
     "list.\n"},
    {"NoConfigsLeavesEveryTemplateUnused",
     {"Area_1"},
     {},
     " <color=yellow>Warning</color> Area prefab with id <color=yellow>Area_1</color> wasn't used in current levels "
     "list.\n"},
};
// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelsReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// The validator as the level module binds it: a single instance over the game's resources.
class PrefabLevelsValidatorTest : public ::testing::Test {
 protected:
  PrefabLevelsValidatorTest() {
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<ILevelsValidator>().To<PrefabLevelsValidator>().ToSingleton();
  }
  // The files are written before this is called, so the validator is created when the folder is
  // already filled.
  std::string Validate(const Configs& configs) { return binder.GetInstance<ILevelsValidator>()->Validate(configs); }

  engine::testing::TempFolder folder;
  // Built from the folder's path, so it has to stay declared after the folder; members are
  // initialised in order of declaration.
  engine::Resources resources{folder.Path()};
  di::InjectionBinder binder;
};

TEST_F(PrefabLevelsValidatorTest, ChecksTheConfigsAgainstTheAreaFiles) {
  folder.Write("Levels/Generated/Area_1.json", testing::RaceReadyAreaText("Area_1"));
  folder.Write("Levels/Generated/Area_2.json", testing::RaceReadyAreaText("Area_2"));
  // Two files and one config give the header 2 and 1. The config takes Area_2, which leaves Area_1
  // as the one warning.
  EXPECT_EQ(Validate({Config("t1", "Area_2")}),
            Header(2, 1) + " <color=yellow>Warning</color> Area prefab with id <color=yellow>Area_1</color> "
                           "wasn't used in current levels list.\n");
}

TEST_F(PrefabLevelsValidatorTest, AMalformedAreaFileIsAnError) {
  folder.Write("Levels/Generated/Area_1.json", R"({"areaId": "Area_2", "roads": []})");
  // A file that cannot be accepted ends the whole validation with an exception; it does not become
  // an error line in the report.
  EXPECT_THROW(Validate({Config("t1", "Area_1")}), engine::ResourceError);
}

}  // namespace
}  // namespace levels
