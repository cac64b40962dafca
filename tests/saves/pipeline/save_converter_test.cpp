/*
 * Runs small JSON trees through a `SaveConverter` holding real converters and checks the tree that
 * comes out, and in one test the log lines too. `Document` builds the input and often the expected
 * output, so a difference in either the header version or the content fails the comparison. The
 * fixture sets the versions to 8 before a test adds its converters.
 */
#include "saves/pipeline/save_converter.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "saves/model/save_read_error.h"
#include "saves/pipeline/save_converters.h"
#include "tests/saves/save_versions.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

// The version is JSON rather than an integer, so that callers can pass a number, its text or text
// that is no number.
Json Document(const Json& version) {
  return {{"header", {{"serializationVersion", version}}}, {"LevelSave", {{"Level", 3}}}};
}

class SaveConverterTest : public ::testing::Test {
 protected:
  SaveConverterTest() { testing::UseVersions(8, 8); }

  SaveConverter converter;
  engine::ScopedLogCapture log;
};

TEST_F(SaveConverterTest, ConvertersRunByGoalEachOnTheTreeTheEarlierOnesLeft) {
  // Added in the wrong order on purpose: the step to 10 goes in before the step to 9, yet the log
  // must show 9 first. The number 8 comes out as the text "10".
  converter.AddConverter(std::make_shared<NewContentSaveConverter>(9, 10));
  converter.AddConverter(std::make_shared<NewContentSaveConverter>(8, 9));
  const auto converted = converter.ConvertToLatest(Document(8));
  EXPECT_EQ(*converted, Document("10"));
  EXPECT_THAT(log->Texts(engine::LogLevel::Info),
              ElementsAre("Using <color=yellow>NewContentSaveConverter</color> to convert save into <color=green>9</color> version",
                          "Using <color=yellow>NewContentSaveConverter</color> to convert save into <color=green>10</color> version"));
}

struct ConversionCase {
  const char* name;
  Json version;
  Json expected;
};

class SaveConverterFamilyTest : public SaveConverterTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(SaveConverterFamilyTest, EachConverterChangesTheDocumentItsWay) {
  converter.AddConverter(std::make_shared<DropOlderSavesConverter>(8));
  converter.AddConverter(std::make_shared<SaveFromNewVersionConverter>());
  EXPECT_EQ(*converter.ConvertToLatest(Document(GetParam().version)), GetParam().expected);
}

// With a minimum of 8, both 7 and "7" are dropped to an empty object. 8 passes untouched and stays
// a number, while 12 loses its level and keeps a header with the text "9".
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveConverterFamilyTest,
    ::testing::Values(ConversionCase{"Older", 7, Json::object()},
                      ConversionCase{"OlderAsText", "7", Json::object()},
                      ConversionCase{"Current", 8, Document(8)},
                      ConversionCase{"Newer", 12, {{"header", {{"serializationVersion", "9"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveConverterTest, ADocumentWithoutHeaderOrTreeIsLeftAlone) {
  converter.AddConverter(std::make_shared<DropOlderSavesConverter>(8));
  const Json headless = {{"LevelSave", {{"Level", 3}}}};
  EXPECT_EQ(*converter.ConvertToLatest(headless), headless);
  // No tree in gives no tree out, without an exception.
  EXPECT_FALSE(converter.ConvertToLatest(std::nullopt));
}

TEST_F(SaveConverterTest, AHeaderWithoutAReadableVersionIsAnError) {
  converter.AddConverter(std::make_shared<DropOlderSavesConverter>(8));
  EXPECT_THROW(converter.ConvertToLatest(Json{{"header", Json::object()}}), SaveReadError);
  // Text as such is accepted, as "7" is in the cases above; this one fails because it holds no
  // number.
  EXPECT_THROW(converter.ConvertToLatest(Document("seven")), SaveReadError);
}

}  // namespace
}  // namespace saves
