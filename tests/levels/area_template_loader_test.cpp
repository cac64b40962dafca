/*
 * Writes area files into a temporary resource folder and reads them back through the loader. Good
 * files are compared member by member. Broken ones must raise a ResourceError that starts with the
 * resource's path and goes on with the place inside the JSON and the problem found there. An id
 * without a file is no error but gives null, and parts of the race that are left out stay empty.
 * The size limits are checked as well. Several tests rewrite the same file in a loop, so each load
 * has to see the current text.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "levels/area_template_loader.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/levels/race_ready_area.h"

namespace levels {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The designer's note and the second road's "spawners" are members the loader does not know; both
// must be skipped without an error, at the top level and inside a road.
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
  // The id serves as the file name. The loader compares it with the "areaId" in the text, so both
  // must agree unless the mismatch is what a case is about.
  void WriteArea(const std::string& areaId, const std::string& text) const {
    folder.Write("Levels/Generated/" + areaId + ".json", text);
  }

  // The order matters: the resources need the folder's path and the loader needs the resources,
  // and they are destroyed the other way round.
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
  // Asserted, not just expected, because the lines below index both roads and would read past the
  // end of a shorter list.
  ASSERT_EQ(roads.size(), 2u);
  EXPECT_EQ(roads[0].points, (std::vector<engine::Vector3>{{0, 0, 0}, {1.5f, 0, 20}, {1.5f, -1, 40}}));
  EXPECT_FLOAT_EQ(roads[0].width, 8);
  EXPECT_EQ(roads[1].points, (std::vector<engine::Vector3>{{1.5f, -5, 55}, {1.5f, -5, 90}}));
  EXPECT_FLOAT_EQ(roads[1].width, 9.5f);
}

TEST_F(AreaTemplateLoaderTest, LoadsWhatTheRaceNeeds) {
  // One object of each kind that carries extra values: the booster has a nested "additionalSpeed",
  // the fan a single number, the boxes a count and a time. The "note" in the last one must be
  // skipped.
  WriteArea("Area_3", R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, 0], [0, 0, 60]], "width": 8}],
    "objects": [
      {"kind": "speedBooster", "road": 0, "distance": 20, "offset": -1.5, "depth": 2, "width": 3, "height": 1,
       "additionalSpeed": {"finalAdditionalSpeed": 6, "toFinalSpeed": 12, "fromFinalSpeed": 5, "affectDuration": 1}},
      {"kind": "fan", "road": 0, "distance": 30, "offset": 0, "depth": 6, "width": 8, "height": 4, "finalAdditionalSpeed": -30},
      {"kind": "boxes", "road": 0, "distance": 40, "offset": 2, "depth": 1.5, "width": 1.5, "height": 3, "boxCount": 4,
       "destroyTime": 5, "note": "ignored"}],
    "botSpawners": [{"road": 0, "distance": 1, "offset": 0, "botId": 3}],
    "trafficLights": {"road": 0, "distance": 10, "offset": 5.5}})");
  const auto area = loader.Load("Area_3");
  ASSERT_NE(area, nullptr);
  const AreaData& data = area->data();
  ASSERT_EQ(data.objects.size(), 3u);
  const auto& booster = data.objects[0];
  EXPECT_EQ(booster.kind, AreaObjectKind::SpeedBooster);
  EXPECT_EQ(booster.at.road, 0);
  EXPECT_FLOAT_EQ(booster.at.distance, 20);
  EXPECT_FLOAT_EQ(booster.at.offset, -1.5f);
  EXPECT_FLOAT_EQ(booster.depth, 2);
  EXPECT_FLOAT_EQ(booster.width, 3);
  EXPECT_FLOAT_EQ(booster.height, 1);
  EXPECT_FLOAT_EQ(booster.additionalSpeed.finalAdditionalSpeed, 6);
  EXPECT_FLOAT_EQ(booster.additionalSpeed.toFinalSpeed, 12);
  EXPECT_FLOAT_EQ(booster.additionalSpeed.fromFinalSpeed, 5);
  EXPECT_FLOAT_EQ(booster.additionalSpeed.affectDuration, 1);
  EXPECT_EQ(data.objects[1].kind, AreaObjectKind::Fan);
  // The fan's number stands directly in the object, yet it ends up in the same nested field as the
  // booster's. It may be negative.
  EXPECT_FLOAT_EQ(data.objects[1].additionalSpeed.finalAdditionalSpeed, -30);
  EXPECT_EQ(data.objects[2].kind, AreaObjectKind::Boxes);
  EXPECT_EQ(data.objects[2].boxCount, 4);
  EXPECT_FLOAT_EQ(data.objects[2].destroyTime, 5);
  ASSERT_EQ(data.botSpawners.size(), 1u);
  EXPECT_EQ(data.botSpawners[0].botId, 3);
  EXPECT_EQ(data.botSpawners[0].botTemplate, "");  // the race picks one
  ASSERT_TRUE(data.trafficLights);
  EXPECT_EQ(data.trafficLights->lights, 3);  // the default
  // What the file leaves out stays empty for the validator to report.
  EXPECT_FALSE(data.playerSpawner);
  EXPECT_FALSE(data.startCamera);
  EXPECT_FALSE(data.abyss);
  EXPECT_TRUE(data.environments.empty());
}

TEST_F(AreaTemplateLoaderTest, TheAbyssLiesUnderEveryRoadWithItsMargin) {
  WriteArea("Area_3", testing::RaceReadyAreaText("Area_3"));
  // The loaded area is a temporary that lives until the end of this statement, so its data is
  // still valid during the call; the result is kept as a value of its own.
  const auto abyss = AbyssOf(loader.Load("Area_3")->data());
  ASSERT_TRUE(abyss);
  // Roads span x 0..0, z 0..135 and reach down to y -6.5; margin 30, depth 12.
  EXPECT_EQ(abyss->size, engine::Vector3(60, kAbyssThickness, 195));
  // The top of the abyss lies at -6.5 - 12 = -18.5 and the centre half a thickness lower. In size,
  // the margin counts on both sides: 0 + 2 × 30 = 60 and 135 + 2 × 30 = 195. The centre in z is
  // the middle of 0 to 135.
  EXPECT_EQ(abyss->center, engine::Vector3(0, -18.5f - kAbyssThickness / 2, 67.5f));
  // An area with neither roads nor an abyss entry gives no box at all, where a box of zero size
  // would be a mistake.
  EXPECT_FALSE(AbyssOf(AreaData{"Area_3", {}}));
}

TEST_F(AreaTemplateLoaderTest, AnIdWithoutAFileGivesNothing) {
  EXPECT_EQ(loader.Load("Area_3"), nullptr);  // no folder at all
  WriteArea("Area_3", kTwoRoads);
  EXPECT_EQ(loader.Load("Area_4"), nullptr);
  // On a file system that ignores case the file could still be opened under this name, so the
  // result must not depend on opening alone.
  EXPECT_EQ(loader.Load("area_3"), nullptr);  // ids are exact
}

TEST_F(AreaTemplateLoaderTest, LoadAllGivesEveryAreaInResourceOrder) {
  // Without the folder the list is empty, and there is no error.
  EXPECT_TRUE(loader.LoadAll().empty());
  // Written out of order on purpose of the check below. An empty road list is accepted here; only
  // a missing one is an error.
  for (const std::string id : {"Area_2", "Area_10", "Area_1"})
    WriteArea(id, R"({"areaId": ")" + id + R"(", "roads": []})");
  std::vector<std::string> ids;
  for (const auto& area : loader.LoadAll()) ids.push_back(area->AreaId());
  // The order is that of the text, not of the numbers: "Area_10" comes before "Area_2" because '1'
  // sorts before '2'.
  EXPECT_EQ(ids, (std::vector<std::string>{"Area_1", "Area_10", "Area_2"}));
}

struct MalformedCase {
  const char* name;
  const char* text;
  const char* problem;  // what the error says after the file's name
};

// Combines the fixture's loader and folder with a case as parameter, so each malformed text runs
// as a test with its own name.
class MalformedAreaTest : public AreaTemplateLoaderTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedAreaTest, IsAnErrorNamingTheFileAndWhere) {
  WriteArea("Area_3", GetParam().text);
  // The full path on disk, which the message must give in addition to the short resource path at
  // its start.
  const std::string file = (folder / "Levels/Generated/Area_3.json").string();
  // Both ways of loading must report the same error; LoadAll may not skip a broken file and return
  // the rest.
  for (const auto& load : {std::function<void()>([&] { loader.Load("Area_3"); }),
                           std::function<void()>([&] { loader.LoadAll(); })}) {
    try {
      load();
      // Reached only if the load returned normally. An exception of another type passes the
      // handler below and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& error) {
      EXPECT_THAT(error.what(), StartsWith(std::string("Levels/Generated/Area_3.json: ") + GetParam().problem));
      EXPECT_THAT(error.what(), HasSubstr("(file " + file + ")"));
    }
  }
}

// Places are given as a path with indices from 0, so roads[0].points[0][2] is the third coordinate
// of the first point. Syntax errors have no such path and give line and column, counted from 1: in
// the first text the "[" is character 31 and the unexpected "}" is character 32.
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

// One road of 60 metres and `members`: the malformed race members.
std::string WithRoad(const std::string& members) {
  // The members are pasted in after a comma, so they must be complete "name": value pairs and not
  // empty; an empty text would leave a trailing comma and cause a syntax error instead of the one
  // expected.
  return R"({"areaId": "Area_3", "roads": [{"points": [[0, 0, 0], [0, 0, 60]], "width": 8}], )" + members + "}";
}

// Each pair holds the members to add and the start of the problem after the file's name. WithRoad
// supplies one road, so 0 is the only valid index and road 1 gives "expected 0 to 0, found 1". The
// other values in an entry are valid, so that the named problem is the first one met.
const std::string kBadObjects[][2] = {
    {R"("objects": [{"kind": "finish", "road": 1, "distance": 5, "offset": 0, "depth": 2, "width": 8, "height": 4}])",
     "objects[0].road: expected 0 to 0, found 1"},
    {R"("objects": [{"kind": "rocket", "road": 0, "distance": 5, "offset": 0, "depth": 2, "width": 8, "height": 4}])",
     "objects[0].kind: unknown kind \"rocket\""},
    {R"("objects": [{"kind": "finish", "road": 0, "distance": -1, "offset": 0, "depth": 2, "width": 8, "height": 4}])",
     "objects[0].distance: expected at least 0, found -1"},
    {R"("objects": [{"kind": "finish", "road": 0, "distance": 5, "offset": 0, "depth": 0, "width": 8, "height": 4}])",
     "objects[0].depth: expected a number above 0, found 0"},
    {R"("objects": [{"kind": "finish", "road": 0, "distance": 5, "offset": 0, "depth": 2, "height": 4}])",
     "objects[0].width: missing"},
    {R"("objects": [{"kind": "speedBooster", "road": 0, "distance": 5, "offset": 0, "depth": 2, "width": 2, "height": 1}])",
     "objects[0].additionalSpeed: missing"},
    {R"("objects": [{"kind": "speedBooster", "road": 0, "distance": 5, "offset": 0, "depth": 2, "width": 2, "height": 1,
        "additionalSpeed": {"finalAdditionalSpeed": 6, "toFinalSpeed": 12, "fromFinalSpeed": 5}}])",
     "objects[0].additionalSpeed.affectDuration: missing"},
    {R"("objects": [{"kind": "fan", "road": 0, "distance": 5, "offset": 0, "depth": 2, "width": 2, "height": 1}])",
     "objects[0].finalAdditionalSpeed: missing"},
    {R"("objects": [{"kind": "boxes", "road": 0, "distance": 5, "offset": 0, "depth": 2, "width": 2, "height": 1,
        "boxCount": 0, "destroyTime": 5}])",
     "objects[0].boxCount: expected 1 to 256, found 0"},
    {R"("objects": {"kind": "finish"})", "objects: expected array, found object"},
    {R"("playerSpawner": {"road": 0, "distance": 4})", "playerSpawner.offset: missing"},
    {R"("botSpawners": [{"road": 0, "distance": 4, "offset": 0, "botId": 1.5}])",
     "botSpawners[0].botId: expected integer, found number 1.5"},
    {R"("botSpawners": [{"road": 0, "distance": 4, "offset": 0, "botId": 0, "template": ""}])",
     "botSpawners[0].template: expected a text, found an empty one"},
    {R"("environments": [{"title": "Meadow"}])", "environments[0].name: missing"},
    {R"("startCamera": {"position": [0, 5, -10], "lookAt": [0, 5, -10]})",
     "startCamera: the camera looks at its own position"},
    {R"("startCamera": {"position": [0, 5], "lookAt": [0, 0, 8]})", "startCamera.position: expected 3 coordinates, found 2"},
    {R"("trafficLights": {"road": 0, "distance": 10, "offset": 5, "lights": 0})",
     "trafficLights.lights: expected 1 to 16, found 0"},
    {R"("abyss": {"depth": 12})", "abyss.margin: missing"},
};

TEST_F(AreaTemplateLoaderTest, MalformedRaceMembersAreErrorsNamingWhere) {
  for (const auto& [members, problem] : kBadObjects) {
    // All pairs share one test, so the trace is what tells which of them failed.
    SCOPED_TRACE(members);
    WriteArea("Area_3", WithRoad(members));
    try {
      loader.Load("Area_3");
      ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& error) {
      EXPECT_THAT(error.what(), StartsWith("Levels/Generated/Area_3.json: " + problem));
    }
  }
}

TEST_F(AreaTemplateLoaderTest, ARaceMemberOnAnAreaWithoutRoadsIsAnError) {
  WriteArea("Area_3", R"({"areaId": "Area_3", "roads": [], "playerSpawner": {"road": 0, "distance": 4, "offset": 0}})");
  // The inner handler checks the text and throws again. Without that the macro would see no
  // exception and report a failure.
  EXPECT_THROW(
      try { loader.Load("Area_3"); } catch (const engine::ResourceError& error) {
        // With an empty road list no index is valid, not even 0, so the message says that instead
        // of giving a range.
        EXPECT_THAT(error.what(), HasSubstr("playerSpawner.road: the area has no roads"));
        throw;
      },
      engine::ResourceError);
}

TEST_F(AreaTemplateLoaderTest, RoadsTooFarOrTooLongAreRefusedBeforeTheyAreBuilt) {
  // The first case breaks the limit for a single coordinate. In the second each coordinate is
  // within 100000, but the road from -90000 to 90000 is 180000 metres long and breaks the limit
  // for the total length.
  const std::pair<std::string, std::string> cases[] = {
      {R"([{"points": [[0, 0, 0], [0, 0, 1e30]], "width": 8}])", "roads[0].points[1][2]: 1e+30 lies beyond 100000 metres"},
      {R"([{"points": [[0, 0, -90000], [0, 0, 90000]], "width": 8}])", "roads: 180000 metres of road, more than the 50000"},
  };
  for (const auto& [roads, problem] : cases) {
    SCOPED_TRACE(roads);
    WriteArea("Area_3", R"({"areaId": "Area_3", "roads": )" + roads + "}");
    try {
      loader.Load("Area_3");
      ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& error) {
      // Only part of the message is matched here; its start with the file's name is checked by the
      // malformed cases.
      EXPECT_THAT(error.what(), HasSubstr(problem));
    }
  }
}

TEST_F(AreaTemplateLoaderTest, HugeListsAreRefusedBeforeTheyAreBuilt) {
  std::string spawners = "[";
  // The loop includes the limit itself and so writes one entry too many: i runs from 0 to 64,
  // which gives 65. The comma goes before each entry but the first.
  for (std::size_t i = 0; i <= kMaxBotSpawners; ++i)
    spawners += std::string(i ? "," : "") + R"({"road": 0, "distance": 4, "offset": 0, "botId": 0})";
  // Each entry is valid on its own, so the length of the list is the only thing that can be
  // refused.
  WriteArea("Area_3", WithRoad(R"("botSpawners": )" + spawners + "]"));
  EXPECT_THROW(
      try { loader.Load("Area_3"); } catch (const engine::ResourceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("botSpawners: 65 elements, more than the 64 allowed"));
        throw;
      },
      engine::ResourceError);
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedAreaTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels
