#pragma once

#include <string>
#include <vector>

#include "engine/scene/world_service.h"

namespace engine {

class World;

// One of the renderer's quality levels: what it costs a frame.
struct QualityLevel {
  std::string name;
  float resolutionScale;  // of the 3D scene's pixels on each side; the UI is always drawn whole
  bool fog;               // distance fog (off: far things stay in their own colours, none culled by it)
  bool particles;         // particle effects (trails still show)
};

// The world's quality level, which the renderer reads each frame: "Low", "Medium" or "High",
// starting at the highest. Main thread only.
class QualitySettings : public WorldService {
 public:
  explicit QualitySettings(World&) {}

  static const std::vector<QualityLevel>& Levels();  // lowest first
  static std::vector<std::string> Names();

  int GetQualityLevel() const { return level; }
  const QualityLevel& current() const { return Levels()[static_cast<size_t>(level)]; }
  // Clamped to the levels. Takes effect from the next frame drawn, all at once.
  void SetQualityLevel(int index);

 private:
  int level = static_cast<int>(Levels().size()) - 1;
};

// The level `world` draws at: its QualitySettings' when it has made them, else the highest.
const QualityLevel& QualityOf(const World& world);

}  // namespace engine
