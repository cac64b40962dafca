/*
 * Looks up blend durations in a table keyed by an ordered pair of names, so the way back needs an
 * entry of its own or takes the default.
 */
#include "engine/camera/camera_blends.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

float Checked(float seconds, const std::string& what) {
  // The negated comparison catches NaN, the second test infinity.
  if (!(seconds >= 0) || !std::isfinite(seconds))
    throw std::invalid_argument("CameraBlends expects " + what + " of 0 seconds or more, got " +
                                std::to_string(seconds));
  return seconds;
}

}  // namespace

void CameraBlends::SetDefault(float seconds) { fallback = Checked(seconds, "a default blend"); }

void CameraBlends::Set(std::string from, std::string to, float seconds) {
  // Must run before the names are moved from, as its message is built from them.
  Checked(seconds, "the blend from '" + from + "' to '" + to + "'");
  pairs.insert_or_assign({std::move(from), std::move(to)}, seconds);
}

float CameraBlends::SecondsFor(std::string_view from, std::string_view to) const {
  const auto found = pairs.find({std::string(from), std::string(to)});
  return found != pairs.end() ? found->second : fallback;
}

}  // namespace engine
