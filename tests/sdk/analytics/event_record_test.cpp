/*
 * Checks how a record is built and written as one line of JSON: its leading fields and time
 * format, the uniqueness of its ids, the order and types of its parameters, and the handling of
 * text that is not UTF-8.
 */
#include "sdk/analytics/event_record.h"

#include <chrono>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sdk {
namespace {

using namespace std::chrono;

TEST(EventRecord, ARecordStartsWithItsIdItsTimeAndItsType) {
  // The extra 900 microseconds show that the time is cut to milliseconds, not rounded: 42.9 ms is
  // written as .042.
  const system_clock::time_point utc = sys_days{year{2026} / 5 / 1} + hours{12} + minutes{30} + seconds{5} +
                                       milliseconds{42} + microseconds{900};
  const auto record = NewRecord("event", utc);
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record.begin().key(), "id");
  EXPECT_THAT(record["id"].get<std::string>(), ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(record["time"], "2026-05-01T12:30:05.042Z");
  EXPECT_EQ(record["type"], "event");
  EXPECT_EQ(Iso8601Utc(sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{59}),
            "1999-12-31T23:59:59.000Z");
}

TEST(EventRecord, IdsDoNotRepeat) {
  std::set<std::string> ids;
  for (int i = 0; i < 10'000; ++i) ids.insert(NewRecordId());
  EXPECT_EQ(ids.size(), 10'000u);
}

TEST(EventRecord, ParametersKeepTheirOrderAndTheirJsonTypes) {
  // The keys are not in alphabetical order, so sorting would show. 2.0 must keep its fraction, and
  // 1 << 60 its last digits, which a detour through a double could lose in general.
  const auto params = ParametersJson({{"level", std::int64_t{3}}, {"playTime", 2.0}, {"result", std::string("win")},
                                      {"big", std::int64_t{1} << 60}});
  EXPECT_EQ(RecordLine(params), R"({"level":3,"playTime":2.0,"result":"win","big":1152921504606846976})");
  EXPECT_EQ(RecordLine(ParametersJson({})), "{}");
}

TEST(EventRecord, TextThatIsNotUtf8IsWrittenWithReplacementsNotRefused) {
  nlohmann::ordered_json record{{"name", std::string("bad\xff\xfe")}};
  const std::string line = RecordLine(record);
  // Each of the two bad bytes becomes one U+FFFD, written as EF BF BD.
  EXPECT_EQ(line, "{\"name\":\"bad\xEF\xBF\xBD\xEF\xBF\xBD\"}");
  EXPECT_TRUE(nlohmann::json::accept(line));
}

}  // namespace
}  // namespace sdk
