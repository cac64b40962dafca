/*
 * Turns the riders' JSON into RiderTuningData and refuses values out of bounds. nlohmann calls
 * from_json when a RiderTuningData is asked of a json value; it checks the list, then hands each
 * entry to ReadRider, which starts from the struct's defaults, overwrites the members present and
 * only then checks the ranges. The two tables pair JSON names with member pointers: a new number
 * needs a row in kNumbers to be read and one in kPositive to be held above 0. A failed check ends
 * in Fail, which throws, so the first bad value stops the reading.
 */
#include "content/rider_tuning.h"

#include <cmath>
#include <set>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace content {
namespace {

constexpr std::size_t kMaxRiders = 64;
// A float because rayAmount, which it bounds, is one. ReadRider's message spells out the 5000, so
// change both together.
constexpr float kMaxLanes = 5000;

// Throws the library's own exception type, so callers handle a refused value like any other
// nlohmann error. The id is 406 whatever the cause; only the text, such as "rayLength: expected a
// finite number", tells failures apart.
[[noreturn]] void Fail(std::string_view member, std::string_view why) {
  throw nlohmann::json::out_of_range::create(406, fmt::format("{0}: {1}", member, why), nullptr);
}

// The member's number when present (a missing one keeps its default), checked finite.
void Read(const nlohmann::json& json, const char* member, float& value) {
  const auto found = json.find(member);
  // An explicit null counts as missing, so the default stays.
  if (found == json.end() || found->is_null()) return;
  if (!found->is_number()) Fail(member, fmt::format("expected a number, found {0}", found->type_name()));
  value = found->get<float>();
  // JSON has no infinity, but 1e39 fits a double and not a float, and turns infinite in the
  // conversion above.
  if (!std::isfinite(value)) Fail(member, "expected a finite number");
}

// Needs a finite value: NaN compares false with 0 and would pass. Read has already refused such
// numbers.
void Positive(const char* member, float value) {
  if (value <= 0) Fail(member, fmt::format("expected a number above 0, found {0}", value));
}

// The lower bound keeps a share from being 0, which would cover none of the way to its target; 1
// covers all of it in one frame.
void Ratio(const char* member, float value) {
  if (value < 0.0001f || value > 1) Fail(member, fmt::format("expected 0.0001..1, found {0}", value));
}

// The object may be absent or partial: each member not given keeps its default. The speeds may
// have either sign, and a duration of 0 is accepted.
void ReadBoost(const nlohmann::json& json, race::AdditionalSpeed& boost) {
  const auto found = json.find("accelerationByForwardPush");
  if (found == json.end() || found->is_null()) return;
  if (!found->is_object()) Fail("accelerationByForwardPush", "expected an object");
  Read(*found, "finalAdditionalSpeed", boost.finalAdditionalSpeed);
  Read(*found, "toFinalSpeed", boost.toFinalSpeed);
  Read(*found, "fromFinalSpeed", boost.fromFinalSpeed);
  Read(*found, "affectDuration", boost.affectDuration);
  if (boost.affectDuration < 0) Fail("affectDuration", "expected 0 or more");
}

// Every number a rider template is tuned by; a missing one keeps its default.
constexpr std::pair<const char*, float RiderTuning::*> kNumbers[] = {
    {"pathFollowingSpeed", &RiderTuning::pathFollowingSpeed},
    {"maxFlyingSpeed", &RiderTuning::maxFlyingSpeed},
    {"gravityAcceleration", &RiderTuning::gravityAcceleration},
    {"maxGravitySpeed", &RiderTuning::maxGravitySpeed},
    {"minXPushForce", &RiderTuning::minXPushForce},
    {"maxXPushForce", &RiderTuning::maxXPushForce},
    {"minYPushForce", &RiderTuning::minYPushForce},
    {"maxYPushForce", &RiderTuning::maxYPushForce},
    {"sideMoveSpeed", &RiderTuning::sideMoveSpeed},
    {"positionRatio", &RiderTuning::positionRatio},
    {"rotationSpeed", &RiderTuning::rotationSpeed},
    {"rotationRatio", &RiderTuning::rotationRatio},
    {"distanceBetweenObstacleRays", &RiderTuning::distanceBetweenObstacleRays},
    {"rayAmount", &RiderTuning::rayAmount},
    {"rayLength", &RiderTuning::rayLength},
    {"secondsBetweenObstacleChecks", &RiderTuning::secondsBetweenObstacleChecks},
    {"aheadDistance", &RiderTuning::aheadDistance},
};

// Speeds, lengths and periods: above 0.
constexpr std::pair<const char*, float RiderTuning::*> kPositive[] = {
    {"pathFollowingSpeed", &RiderTuning::pathFollowingSpeed},
    {"maxFlyingSpeed", &RiderTuning::maxFlyingSpeed},
    {"sideMoveSpeed", &RiderTuning::sideMoveSpeed},
    {"rotationSpeed", &RiderTuning::rotationSpeed},
    {"distanceBetweenObstacleRays", &RiderTuning::distanceBetweenObstacleRays},
    {"rayLength", &RiderTuning::rayLength},
    {"secondsBetweenObstacleChecks", &RiderTuning::secondsBetweenObstacleChecks},
    {"aheadDistance", &RiderTuning::aheadDistance},
};

RiderTuning ReadRider(const nlohmann::json& json) {
  if (!json.is_object()) Fail("riders", "expected objects");
  RiderTuning rider;
  const auto name = json.find("name");
  if (name == json.end() || !name->is_string()) Fail("name", "expected a text");
  rider.name = name->get<std::string>();
  // rfind with position 0 tests the start only, so this is a prefix check that doesn't search the
  // rest of the name.
  if (rider.name.rfind("Riders/", 0) != 0 || rider.name.size() > 128)
    Fail("name", fmt::format("expected a path under \"Riders/\", found \"{0}\"", rider.name));
  for (const auto& [key, field] : kNumbers) Read(json, key, rider.*field);
  ReadBoost(json, rider.accelerationByForwardPush);
  // Runs after all the reads, so defaults are checked too. Gravity and the push forces have no row
  // in kPositive because they may be negative, as the gravity defaults -6 and -13 are.
  for (const auto& [key, field] : kPositive) Positive(key, rider.*field);
  Ratio("positionRatio", rider.positionRatio);
  Ratio("rotationRatio", rider.rotationRatio);
  if (rider.rayAmount < 1 || rider.rayAmount > kMaxLanes) Fail("rayAmount", "expected 1..5000 lanes");
  // Compares the final values: a minXPushForce of 3 given without a maxXPushForce meets the
  // default 0 and is refused.
  if (rider.minXPushForce > rider.maxXPushForce || rider.minYPushForce > rider.maxYPushForce)
    Fail("minXPushForce", "a push range's minimum is above its maximum");
  return rider;
}

}  // namespace

void from_json(const nlohmann::json& json, RiderTuningData& data) {
  // On anything but an object find returns end(), so it can run before the is_object test.
  const auto riders = json.find("riders");
  if (!json.is_object() || riders == json.end() || !riders->is_array() || riders->empty())
    Fail("riders", "expected a list of riders, the player's first");
  if (riders->size() > kMaxRiders) Fail("riders", fmt::format("at most {0} riders", kMaxRiders));
  std::set<std::string, std::less<>> names;
  // The list is filled in place and in the record's order, which decides whose template is the
  // player's. After a throw it holds the riders read up to then.
  data.riders.clear();
  for (const auto& rider : *riders) {
    data.riders.push_back(ReadRider(rider));
    if (!names.insert(data.riders.back().name).second)
      Fail("name", fmt::format("\"{0}\" is listed twice", data.riders.back().name));
  }
}

}  // namespace content
