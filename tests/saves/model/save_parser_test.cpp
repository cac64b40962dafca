/*
 * Checks SaveParser, which turns a SaveModel, a header plus a list of components, into a JSON tree
 * and back, also by way of BSON. The registry decides which components are kept and under which
 * key, and the clock supplies the date when a document has no header. Version numbers live in
 * static state of Serialization, so tests that depend on them must set them first. The closing
 * tests cover where those versions come from and how a newer build is recognized.
 */
#include "saves/model/save_parser.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ad_disable_save_data.h"
#include "ads/interstitial_save_data.h"
#include "engine/loop/clock.h"
#include "levels/level_save.h"
#include "levels/user_save.h"
#include "saves/format/bson.h"
#include "saves/model/save_read_error.h"
#include "tests/saves/save_versions.h"
#include "tests/support/game_types.h"
#include "wallet/wallet_save_data.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;
using std::chrono::milliseconds;
using ::testing::ElementsAre;

const SaveTime kDecemberFirst{milliseconds(1796119200000)};  // 2026-12-01T10:00:00Z

// The ordered JSON type keeps members in insertion order, so callers can check the order of the
// keys and not just their presence.
std::vector<std::string> MemberNames(const Json& object) {
  std::vector<std::string> names;
  for (auto member = object.begin(); member != object.end(); ++member) names.push_back(member.key());
  return names;
}

class SaveParserTest : public ::testing::Test {
 protected:
  // Versions are shared by the whole process, so setting them for each test undoes what an earlier
  // one left behind. The clock is set after the parser has been built, so the parser must read the
  // time when it parses, not when it is constructed.
  SaveParserTest() {
    testing::UseVersions(8, 8);
    clock.SetUtc(std::chrono::system_clock::time_point(kDecemberFirst.time_since_epoch()));
  }

  // Dereferences the optional unchecked, so the text must not be a JSON null, for which FromJson
  // returns no model.
  SaveModel FromText(const std::string& text) const { return *parser.FromJson(Json::parse(text)); }

  // Declared before the parser because the parser's initializer takes it.
  engine::ManualClock clock;
  SaveParser parser{clock, testing_support::GameSaveRegistry()};
};

// Builds a model with five components holding values that differ from their defaults, so a member
// lost on the way shows up. The header takes the current version when it is constructed, so
// versions must be set before this is called.
SaveModel FullModel() {
  SaveModel model{SerializationHeader(kDecemberFirst - milliseconds(1500)), {}};
  auto level = std::make_shared<levels::LevelSave>();
  level->Level = 12;
  auto user = std::make_shared<levels::UserSave>();
  user->Name = "Ilse";
  auto wallet = std::make_shared<wallet::WalletSaveData>();
  wallet->Accounts = {{"Coins", 120.0, 30.0}, {"Gems", 2.5, 0.0}};
  auto ads = std::make_shared<ads::AdDisableSaveData>();
  ads->ShouldDisable = true;
  auto interstitial = std::make_shared<ads::InterstitialSaveData>();
  interstitial->IsInterstitialDisable = true;
  // The two times lie 7 ms apart, so rounding to whole seconds would be noticed.
  interstitial->PlacementForItems["finish"] = {{kDecemberFirst}, {kDecemberFirst + milliseconds(7)}};
  model.Components = {level, user, wallet, ads, interstitial};
  return model;
}

TEST_F(SaveParserTest, ModelSurvivesJsonAndBson) {
  const SaveModel model = FullModel();
  const Json written = parser.ToJson(model);
  // The header comes first, then the components in the model's order. Keys are registered names,
  // which may differ from the class: UserSave is stored as "User".
  EXPECT_THAT(MemberNames(written), ElementsAre("header", "LevelSave", "User", "Wallet", "Ads", "Interstitial"));
  // The header was dated 1500 ms before 1796119200000, which gives 1796119198500.
  EXPECT_EQ(written["header"], Json::parse(R"({"saveDate":{"$date":1796119198500},"serializationVersion":8})"));
  EXPECT_EQ(written["Wallet"], Json::parse(R"({"accounts":[{"currency":"Coins","amount":120.0,"spent":30.0},
                                                           {"currency":"Gems","amount":2.5,"spent":0.0}]})"));

  const std::optional<SaveModel> read = parser.FromJson(DecodeBson(EncodeBson(written)));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->TimeStamp(), model.TimeStamp());
  EXPECT_EQ(read->Header.Version, 8);
  EXPECT_EQ(read->Get<levels::LevelSave>().Level, 12);
  EXPECT_EQ(read->Get<levels::UserSave>().Name, "Ilse");
  EXPECT_EQ(read->Get<wallet::WalletSaveData>().Accounts, model.Get<wallet::WalletSaveData>().Accounts);
  EXPECT_TRUE(read->Get<ads::AdDisableSaveData>().ShouldDisable);
  EXPECT_TRUE(read->Get<ads::InterstitialSaveData>().IsInterstitialDisable);
  EXPECT_EQ(read->Get<ads::InterstitialSaveData>().PlacementForItems, model.Get<ads::InterstitialSaveData>().PlacementForItems);
  // Writing the model again must reproduce the whole tree, which also catches differences in
  // members not compared one by one above.
  EXPECT_EQ(parser.ToJson(*read), written);
}

TEST_F(SaveParserTest, DateTimesReadAsIsoTextAndAsBsonDates) {
  const SaveModel fromText = FromText(R"({"header":{"saveDate":"2026-12-01T10:00:00Z","serializationVersion":8},
      "Interstitial":{"PlacementForItems":{"finish":[{"ShowTime":"2026-12-01T10:00:00.007Z"}]}}})");
  EXPECT_EQ(fromText.TimeStamp(), kDecemberFirst);
  EXPECT_EQ(fromText.Get<ads::InterstitialSaveData>().PlacementForItems.at("finish").at(0).ShowTime,
            kDecemberFirst + milliseconds(7));

  // IsInterstitialDisable is spelled out because the writer emits it even when false; without it
  // the final comparison would not match.
  const Json withDates = Json::parse(R"({"header":{"saveDate":{"$date":1796119200000},"serializationVersion":8},
      "Interstitial":{"IsInterstitialDisable":false,"PlacementForItems":{"finish":[{"ShowTime":{"$date":1796119200007}}]}}})");
  const SaveModel fromBson = *parser.FromJson(DecodeBson(EncodeBson(withDates)));
  EXPECT_EQ(fromBson.TimeStamp(), kDecemberFirst);
  EXPECT_EQ(parser.ToJson(fromBson), withDates);
}

TEST_F(SaveParserTest, OnlyTheHeaderAndRegisteredComponentsAreKept) {
  // Garage, Age and $type are unknown at their levels and vanish without an error. The header
  // moves to the front, while components keep the document's order. Version 9 is above the current
  // 8, so the model counts as coming from a newer build.
  const SaveModel model = FromText(R"({"Garage":{"Cars":3},"User":{"Name":"Ilse","Age":40},
      "header":{"saveDate":"2026-12-01T10:00:00Z","serializationVersion":9},"LevelSave":{"Level":4},"$type":"X"})");
  EXPECT_THAT(MemberNames(parser.ToJson(model)), ElementsAre("header", "User", "LevelSave"));
  EXPECT_EQ(parser.ToJson(model)["User"], Json::parse(R"({"Name":"Ilse"})"));
  EXPECT_TRUE(model.CameFromNewBuild());
}

TEST_F(SaveParserTest, DocumentWithoutHeaderGetsAFreshOne) {
  // A current version of 11, unlike the fixture's 8, shows that the fresh header reads the version
  // in force at parse time. Equal versions do not count as a newer build.
  testing::UseVersions(11, 8);
  const SaveModel model = FromText(R"({"LevelSave":{"Level":4}})");
  EXPECT_EQ(model.TimeStamp(), kDecemberFirst);
  EXPECT_EQ(model.Header.Version, 11);
  EXPECT_FALSE(model.CameFromNewBuild());
  EXPECT_EQ(model.Get<levels::LevelSave>().Level, 4);
}

TEST_F(SaveParserTest, RepeatedMembersKeepTheLastOne) {
  // Level 2 and the 2026 header replace the earlier ones, but LevelSave keeps the place of its
  // first appearance, ahead of User.
  const SaveModel model = FromText(R"({"LevelSave":{"Level":1},
      "header":{"saveDate":"2020-01-01T00:00:00Z","serializationVersion":8},"User":{"Name":"A"},
      "LevelSave":{"Level":2},"header":{"saveDate":"2026-12-01T10:00:00Z","serializationVersion":7}})");
  EXPECT_EQ(model.Get<levels::LevelSave>().Level, 2);
  EXPECT_EQ(model.TimeStamp(), kDecemberFirst);
  EXPECT_EQ(model.Header.Version, 7);
  EXPECT_THAT(MemberNames(parser.ToJson(model)), ElementsAre("header", "LevelSave", "User"));
}

TEST_F(SaveParserTest, NullsAreLeftOutOfTheDocumentAndKeepDefaultsWhenRead) {
  const SaveModel model = FromText(R"({"header":{"saveDate":null,"serializationVersion":8},
      "User":{"Name":null},"Ads":{"ShouldDisable":null},"Wallet":{"accounts":null}})");
  // A null date leaves the default SaveTime. The clock's time is used only when the entire header
  // is absent.
  EXPECT_EQ(model.TimeStamp(), SaveTime{});
  EXPECT_EQ(model.Get<levels::UserSave>().Name, "");
  EXPECT_FALSE(model.Get<ads::AdDisableSaveData>().ShouldDisable);
  EXPECT_TRUE(model.Get<wallet::WalletSaveData>().Accounts.empty());
  // Searching the dumped text covers every nesting level at once; it works because no name or
  // value in this model contains "null".
  EXPECT_EQ(parser.ToJson(model).dump().find("null"), std::string::npos);
}

TEST_F(SaveParserTest, DocumentsThatDoNotFitFailNamingWhere) {
  // Messages give the full path from the document's root, with list positions counted from zero. A
  // header that is present must have its version, although a document with no header at all is
  // accepted.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"Wallet":{"accounts":[{"currency":"Coins","amount":"lots"}]},"User":{"Name":"A"}})",
       "Wallet.accounts[0].amount: expected number, found string \"lots\""},
      {R"({"LevelSave":{"Level":"four"}})", "LevelSave.Level: expected integer, found string \"four\""},
      {R"({"User":"Ilse"})", "User: expected object, found string \"Ilse\""},
      {R"({"header":{"saveDate":"2026-12-01T10:00:00Z"}})", "header.serializationVersion: missing"},
      {R"({"header":{"saveDate":"soon","serializationVersion":8}})",
       "header.saveDate: \"soon\" is not an ISO 8601 UTC date-time"},
      {R"([1,2])", "expected object, found array"},
  };
  for (const auto& c : cases) {
    try {
      parser.FromJson(Json::parse(c.json));
      ADD_FAILURE() << c.json << " was read";
    } catch (const SaveReadError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.json;
    }
  }
}

// An absent tree and a JSON null both give an empty optional, unlike an array or other wrong
// shape, which throws.
TEST_F(SaveParserTest, NoTreeGivesNoModel) {
  EXPECT_EQ(parser.FromJson(std::nullopt), std::nullopt);
  EXPECT_EQ(parser.FromJson(Json()), std::nullopt);
}

// A valid component type that has no entry in the registry.
struct UnlistedSave final : ISaveComponent {};

TEST_F(SaveParserTest, ComponentsOfUnlistedClassesAreLeftOut) {
  // The unlisted component comes first, to show that the writer skips it without an error and goes
  // on to the next one.
  SaveModel model{SerializationHeader(kDecemberFirst), {std::make_shared<UnlistedSave>(), std::make_shared<levels::UserSave>()}};
  EXPECT_THAT(MemberNames(parser.ToJson(model)), ElementsAre("header", "User"));
}

TEST_F(SaveParserTest, GetFailsForAnAbsentComponent) {
  // Reading does not fill in components the document lacks, so asking for one throws instead of
  // returning defaults.
  const SaveModel model = FromText(R"({"User":{"Name":"A"}})");
  EXPECT_THROW(model.Get<levels::LevelSave>(), std::out_of_range);
}

TEST(SerializationTest, VersionsComeFromTheShippedRecord) {
  Serialization::Load(engine::Resources(std::filesystem::path(VQ_SOURCE_ROOT) / "resources"));
  EXPECT_EQ(Serialization::CurrentVersion(), 8);
  EXPECT_EQ(Serialization::MinimumVersion(), 8);
  // A folder without the record is no error; both versions fall back to 0. That state stays in the
  // process, so the parser fixture and the next test set their own versions.
  Serialization::Load(engine::Resources(std::filesystem::temp_directory_path() / "vq-no-resources"));
  EXPECT_EQ(Serialization::CurrentVersion(), 0);
  EXPECT_EQ(Serialization::MinimumVersion(), 0);
}

TEST(SerializationTest, NewBuildMeansANewerVersion) {
  testing::UseVersions(8, 8);
  // Only a version strictly above the current one counts as newer: 7 and 8 do not, 9 does.
  for (const auto& [version, newer] : {std::pair{7, false}, {8, false}, {9, true}}) {
    SaveModel model{SerializationHeader(SaveTime{}), {}};
    // The constructor takes only a date, so the version under test is assigned afterwards.
    model.Header.Version = version;
    EXPECT_EQ(model.CameFromNewBuild(), newer) << version;
  }
}

}  // namespace
}  // namespace saves
