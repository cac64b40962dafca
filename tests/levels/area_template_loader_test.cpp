#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "levels/area_template_loader.h"
#include "tests/engine/platform/temp_folder.h"

namespace levels {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kTwoRoads = R"({
  "areaId": "Area_3",
  "designerNote": "members the game does not read are ignored",
  "roads": [
    {"points": [[0, 0, 0], [1.5, 0, 20], [1.5, -1, 40]], "width": 8},
    {"points": [[1.5, -5, 55], [1.5, -5, 90]], "width": 9.5, "spawners": [{"distance": 3}]}
  ]
})";

class AreaTemplateLoaderTest : public ::testing::Test {
 protected:
  void WriteArea(const std::string& areaId, const std::string& text) const {
    folder.Write("Levels/Generated/" + areaId + ".json", text);
  }

  engine::testing::TempFolder folder;
  engine::Resources resources{folder.Path()};
  AreaTemplateLoader loader{resources};
};

TEST_F(AreaTemplateLoaderTest, LoadsTheAreaWithItsRoadsInFileOrder) {
  WriteArea("Area_3", kTwoRoads);
  const auto area = loader.Load("Area_3");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->AreaId(), "Area_3");
  const auto& roads = area->data().roads;
  ASSERT_EQ(roads.size(), 2u);
  EXPECT_EQ(roads[0].points, (std::vector<engine::Vector3>{{0, 0, 0}, {1.5f, 0, 20}, {1.5f, -1, 40}}));
  EXPECT_FLOAT_EQ(roads[0].width, 8);
  EXPECT_EQ(roads[1].points, (std::vector<engine::Vector3>{{1.5f, -5, 55}, {1.5f, -5, 90}}));
  EXPECT_FLOAT_EQ(roads[1].width, 9.5f);
}

TEST_F(AreaTemplateLoaderTest, AnIdWithoutAFileGivesNothing) {
  EXPECT_EQ(loader.Load("Area_3"), nullptr);  // no folder at all
  WriteArea("Area_3", kTwoRoads);
  EXPECT_EQ(loader.Load("Area_4"), nullptr);
  EXPECT_EQ(loader.Load("area_3"), nullptr);  // ids are exact
}

TEST_F(AreaTemplateLoaderTest, LoadAllGivesEveryAreaInResourceOrder) {
  EXPECT_TRUE(loader.LoadAll().empty());
  for (const std::string id : {"Area_2", "Area_10", "Area_1"})
    WriteArea(id, R"({"areaId": ")" + id + R"(", "roads": []})");
  std::vector<std::string> ids;
  for (const auto& area : loader.LoadAll()) ids.push_back(area->AreaId());
  EXPECT_EQ(ids, (std::vector<std::string>{"Area_1", "Area_10", "Area_2"}));
}

struct MalformedCase {
  const char* name;
  const char* text;
  const char* problem;  // what the error says after the file's name
};

class MalformedAreaTest : public AreaTemplateLoaderTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedAreaTest, IsAnErrorNamingTheFileAndWhere) {
  WriteArea("Area_3", GetParam().text);
  const std::string file = (folder / "Levels/Generated/Area_3.json").string();
  for (const auto& load : {std::function<void()>([&] { loader.Load("Area_3"); }),
                           std::function<void()>([&] { loader.LoadAll(); })}) {
    try {
      load();
      ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& error) {
      EXPECT_THAT(error.what(), StartsWith(std::string("Levels/Generated/Area_3.json: ") + GetParam().problem));
      EXPECT_THAT(error.what(), HasSubstr("(file " + file + ")"));
    }
  }
}

const MalformedCase kMalformed[] = {
    {"NotJson", R"({"areaId": "Area_3", "roads": [})", "line 1, column 32: syntax error"},
    {"NotAnObject", R"(["Area_3"])", "expected object, found array"},
    {"IdOfAnotherFile", R"({"areaId": "Area_4", "roads": []})",
     R"(areaId: "Area_4" differs from the file's name "Area_3")"},
    {"IdNotText", R"({"areaId": 3, "roads": []})", "areaId: expected string, found number 3"},
    {"NoRoads", R"({"areaId": "Area_3"})", "roads: missing"},
    {"RoadNotAnObject", R"({"areaId": "Area_3", "roads": [[0, 0, 0]]})", "roads[0]: expected object, found array"},
    {"NoWidth", R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, 0], [0, 0, 9]]}]})", "roads[0].width: missing"},
    {"WidthNotANumber",
     R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, 0], [0, 0, 9]], "width": 8},
                                       {"points": [[0, 0, 0], [0, 0, 9]], "width": "wide"}]})",
     R"(roads[1].width: expected number, found string "wide")"},
    {"WidthZero", R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, 0], [0, 0, 9]], "width": 0}]})",
     "roads[0].width: expected a width above 0, found 0"},
    {"PointOfTwoCoordinates", R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, 0], [0, 9]], "width": 8}]})",
     "roads[0].points[1]: expected 3 coordinates, found 2"},
    {"CoordinateNotANumber",
     R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, "up"], [0, 0, 9]], "width": 8}]})",
     R"(roads[0].points[0][2]: expected number, found string "up")"},
    {"OnePlaceTwice", R"({"areaId": "Area_3", "roads": [{"points": [[1, 2, 3], [1, 2, 3]], "width": 8}]})",
     "roads[0].points: expected at least two distinct points"},
};
INSTANTIATE_TEST_SUITE_P(Cases, MalformedAreaTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels
