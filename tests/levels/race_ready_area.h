#pragma once

#include <string>

namespace levels::testing {

// An area file that keeps every content rule: two straight roads 8 wide joined by a catchable
// flight, with five bot spawners, a finish across the last road and everything else a race needs.
inline std::string RaceReadyAreaText(const std::string& areaId) {
  return R"({"areaId": ")" + areaId + R"(",
    "roads": [{"points": [[0, 0, 0], [0, 0, 60]], "width": 8},
              {"points": [[0, -6.5, 75], [0, -6.5, 135]], "width": 8}],
    "objects": [{"kind": "failingObstacle", "road": 0, "distance": 30, "offset": 2, "depth": 1.5, "width": 1.5, "height": 2},
                {"kind": "finish", "road": 1, "distance": 54, "offset": 0, "depth": 2, "width": 8, "height": 4}],
    "playerSpawner": {"road": 0, "distance": 4, "offset": 0},
    "botSpawners": [{"road": 0, "distance": 4, "offset": -2, "botId": 0},
                    {"road": 0, "distance": 4, "offset": 2, "botId": 1},
                    {"road": 0, "distance": 4, "offset": -1, "botId": 2},
                    {"road": 0, "distance": 4, "offset": 1, "botId": 3},
                    {"road": 0, "distance": 1, "offset": 0, "botId": 4, "template": "Riders/Bot_2"}],
    "environments": [{"name": "Meadow"}],
    "startCamera": {"position": [0, 5, -10], "lookAt": [0, 0, 8]},
    "trafficLights": {"road": 0, "distance": 10, "offset": 5.5},
    "abyss": {"margin": 30, "depth": 12}})";
}

}  // namespace levels::testing
