#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// How long the blend from one virtual camera to another lasts, by the names of their objects:
// a duration set for the pair, else the default. 0 seconds is a cut.
class CameraBlends {
 public:
  static constexpr float kDefaultSeconds = 1;

  float defaultSeconds() const { return fallback; }
  void SetDefault(float seconds);  // >= 0, else std::invalid_argument
  // The blend from the camera named `from` to the one named `to`; >= 0, else std::invalid_argument.
  void Set(std::string from, std::string to, float seconds);
  float SecondsFor(std::string_view from, std::string_view to) const;

 private:
  float fallback = kDefaultSeconds;
  std::map<std::pair<std::string, std::string>, float> pairs;  // (from, to) -> seconds
};

}  // namespace engine
