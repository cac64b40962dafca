/*
 * Holds the fixed table of quality levels and finds the one a world draws at. Its order matters:
 * levels are stored as indices into it, and the fallback is its last entry.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

const std::vector<QualityLevel>& QualitySettings::Levels() {
  static const std::vector<QualityLevel> levels{
      {"Low", 0.5f, false, false},
      {"Medium", 0.75f, true, false},
      {"High", 1.0f, true, true},
  };
  return levels;
}

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> names;
  for (const QualityLevel& each : Levels()) names.push_back(each.name);
  return names;
}

void QualitySettings::SetQualityLevel(int index) {
  // With three levels, -1 becomes 0 and 7 becomes 2.
  level = std::clamp(index, 0, static_cast<int>(Levels().size()) - 1);
}

const QualityLevel& QualityOf(const World& world) {
  const auto* settings = world.FindService<QualitySettings>();
  return settings ? settings->current() : QualitySettings::Levels().back();
}

}  // namespace engine
