/*
 * Checks that `ToJsonText` writes `$date` objects as ISO 8601 text in UTC, at the top level and
 * inside a list.
 */
#include "saves/pipeline/save_json_text.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace saves {
namespace {

using Json = nlohmann::ordered_json;

TEST(SaveJsonText, DatesBecomeTextWhereTheTextFormHoldsThem) {
  // Dates count milliseconds from the Unix epoch, and the fraction appears only when there is one:
  // 0 has none, 250 ms gives ".250". The two extremes stay objects.
  const Json document = {{"at", {{"$date", 0}}},
                         {"list", {{{"$date", 1796119200250}}, 3}},
                         {"earliest", {{"$date", std::numeric_limits<std::int64_t>::min()}}},
                         {"latest", {{"$date", std::numeric_limits<std::int64_t>::max()}}}};
  EXPECT_EQ(Json::parse(ToJsonText(document)),
            (Json{{"at", "1970-01-01T00:00:00Z"},
                  {"list", {"2026-12-01T10:00:00.250Z", 3}},
                  {"earliest", {{"$date", std::numeric_limits<std::int64_t>::min()}}},
                  {"latest", {{"$date", std::numeric_limits<std::int64_t>::max()}}}}));
}

}  // namespace
}  // namespace saves
