#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/di/context.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "levels/area_template.h"
#include "levels/character_manager.h"
#include "levels/level_provider.h"
#include "levels/prefab_level_parent.h"
#include "race/level/vorpelquist_level.h"
#include "race/level/level_view_provider.h"

namespace bench {

// A race roster of the player and `riders - 1` bots, as the level flow prepares it.
class BenchRoster : public levels::ICharacterManager {
 public:
  explicit BenchRoster(int riders) { PrepareCharacters(riders); }
  const std::shared_ptr<const levels::Player>& Player() const override { return player; }
  const levels::CharacterList& Bots() const override { return bots; }
  const levels::CharacterList& Characters() const override { return characters; }
  void SetCharacters(levels::CharacterList list) override { characters = std::move(list); }
  int CharacterAmount() const override { return amount; }
  void PrepareCharacters(int characterAmount) override;

 private:
  std::shared_ptr<const levels::Player> player = std::make_shared<levels::Player>("Player");
  levels::CharacterList bots, characters;
  int amount = 0;
};

// The game scene of a race in progress, without drawing: the shipped rider templates and
// settings, the physics layer table, the camera rig, the race services in a context on the
// world, and a long three-road area (BenchArea) dressed by the race's dresser. Start() puts a
// fresh area in and rides it until every rider is under way.
class RaceScene {
 public:
  static constexpr int kMaxRiders = 64;  // the area's spawn slots

  RaceScene(const std::filesystem::path& resourcesDir, int riders);
  ~RaceScene();
  RaceScene(const RaceScene&) = delete;
  RaceScene& operator=(const RaceScene&) = delete;

  // A new area instance in place of the last one, its riders spawned, released and in motion.
  // Throws std::runtime_error when the area makes no level or fewer riders than asked for.
  void Start();
  // One frame of the loop on the manual clock: 1/60 s of game time and its physics steps.
  void Tick() { world.loop().Tick(); }
  // Whether every rider of the race is still riding (none has won, fallen or gone).
  bool AllRiding() const;
  int Riders() const { return riders; }
  engine::World& gameWorld() { return world; }  // what a renderer draws
  // Routines started so far: a frame that starts one has a rider changing its state.
  std::uint64_t RoutinesStarted() { return world.loop().routines().startedCount(); }

 private:
  int riders;
  std::filesystem::path dataDir;
  engine::ManualClock clock;
  engine::World world{clock};
  engine::Platform platform;
  engine::TouchInput touchInput{world.loop(), platform};
  std::shared_ptr<engine::Resources> resources;
  di::Context context;
  std::shared_ptr<const levels::AreaTemplate> area;
  levels::PrefabLevelParent* levelParent = nullptr;
  engine::GameObject* mainCamera = nullptr;
  engine::GameObject* cameras = nullptr;
  std::shared_ptr<race::LevelViewProvider> levelView;
};

}  // namespace bench
