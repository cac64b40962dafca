#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "race/path/additional_speed.h"

namespace content {

// One rider template's numbers, as a designer tunes them without a rebuild.
struct RiderTuning {
  std::string name;  // the template's resource path: "Riders/Player", "Riders/Bot_1", ...
  // Speeds and forces (the rider's physical properties).
  float pathFollowingSpeed = 15;
  float maxFlyingSpeed = 15;
  float gravityAcceleration = -6;
  float maxGravitySpeed = -13;
  race::AdditionalSpeed accelerationByForwardPush;
  float minXPushForce = 0;
  float maxXPushForce = 0;
  float minYPushForce = 0;
  float maxYPushForce = 0;
  // Steering.
  float sideMoveSpeed = 10;   // player: units per 1000 scaled pixels; bots: units per 100 frames
  float positionRatio = 1;    // share of the way to the sideways target covered a frame
  float rotationSpeed = 0.5f; // degrees per scaled pixel in the air
  float rotationRatio = 1;    // share of the way to the air turn covered a frame
  // A bot's look-ahead (unused for the player).
  float distanceBetweenObstacleRays = 1;
  float rayAmount = 5;
  float rayLength = 10;
  float secondsBetweenObstacleChecks = 0.2f;
  float aheadDistance = 10;
};

// The record "Settings/RiderTuningData": the player's template first, then the bots'.
struct RiderTuningData {
  std::vector<RiderTuning> riders;
};

// Every number is checked: finite, speeds and lengths positive, ratios in 0.0001..1, at most
// 5000 lanes and 64 riders, and each name under "Riders/" once. Throws nlohmann's type_error or
// out_of_range naming the member otherwise, which the record loader turns into one line naming
// the file.
void from_json(const nlohmann::json& json, RiderTuningData& data);

}  // namespace content
