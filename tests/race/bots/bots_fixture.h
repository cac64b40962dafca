#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/di/context.h"
#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/colliders.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "levels/level_signals.h"
#include "race/bots/bot_movement.h"
#include "race/bots/bot_rotation.h"
#include "race/path/level_roads.h"
#include "race/path/level_view_provider.h"
#include "race/riders/character_view.h"

namespace race::testing_support {

// The level as the bots see it: only its roads, which a test sets.
class TestLevelViewProvider : public ILevelViewProvider {
 public:
  VorpelquistLevel* Level() const override { return nullptr; }
  LevelRoads* Roads() const override { return roads; }
  void PrepareView() override {}

  LevelRoads* roads = nullptr;
};

// Adds up the bend inputs a bot's movement gives its view.
class BendRecordingView : public ICharacterView {
 public:
  void StartGroundMovement() override {}
  void StartAirMovement(bool) override {}
  void SetWinState(bool) override {}
  void SetDeathState() override {}
  void ActivateTrail() override {}
  void BendCharacter(float value) override { bent += value; }

  float bent = 0;
};

// A bot on a road in a world on a manual clock at 60 frames a second. Its root stands away from
// the scene's origin in the road's frame, forward along world +z and up (across the road) along
// world +x, so a sideways offset o is o units along world x. The movement and rotation parts sit
// on two children; the bot's own box is 0.5 units across the road. Obstacles are boxes on the
// "Obstacle" layer, 0.8 across, standing on the road.
class BotsTest : public ::testing::Test {
 protected:
  static constexpr int kObstacleLayer = 8;
  static constexpr float kFrameSeconds = 1.0f / 60;

  BotsTest() {
    world.layers().SetName(kObstacleLayer, "Obstacle");
    context.AttachTo(world);
    auto& binder = context.injectionBinder();
    binder.Bind<levels::LevelStarted>().ToSingleton();
    binder.Bind<ILevelViewProvider>().ToValue(levelView);
    root->transform().SetPositionAndRotation(kRootPosition, RoadFrame());
    body.SetSize({1, 0.5f, 2});
    Configure(movement);
    Frame();  // the parts start
  }
  ~BotsTest() override {
    if (root) world.DestroyImmediate(*root);
  }

  static engine::Quaternion RoadFrame() {
    return engine::Quaternion::LookRotation(engine::Vector3::Forward(), engine::Vector3::Right());
  }
  // A movement part as a template sets it up: the bot's box, the obstacle layer, its view.
  void Configure(BotMovement& part) {
    part.obstacleCollider = body;
    part.obstacleLayer = world.layers().GetMask({"Obstacle"});
    part.botView = view;
    part.sideMoveSpeed = 10;  // 0.1 units a frame
  }

  void Frame() {
    clock.Advance(kFrameSeconds);
    world.loop().RunFrame();
    seconds += kFrameSeconds;
  }
  void RunFor(float duration) {
    const float until = seconds + duration;
    while (seconds < until - 1e-4f) Frame();
  }

  // The world point `offset` across the road and `ahead` along it from the root.
  static engine::Vector3 OnRoad(float offset, float ahead = 0) { return kRootPosition + engine::Vector3(offset, 0, ahead); }
  // Puts the movement part (and its target) `offset` across the road; exactly on the root's
  // centre for 0, so lanes at equal distances score alike.
  void PlaceAt(float offset) {
    movement.CompensateParentShift(OnRoad(offset));
    movement.transform().SetLocalPosition({0, offset, 0});
  }
  // An obstacle `width` across, its middle `offset` across the road and `ahead` along it.
  engine::GameObject& Block(float offset, float ahead = 5, float width = 0.8f) {
    engine::GameObject& obstacle = world.CreateInScene("Obstacle", world.persistentScene());
    obstacle.SetLayer(kObstacleLayer);
    obstacle.transform().SetPosition(OnRoad(offset, ahead) + engine::Vector3(0, 1, 0));
    obstacle.AddComponent<engine::BoxCollider>().SetSize({width, 2, 1});
    obstacles.push_back(&obstacle);
    return obstacle;
  }
  void BlockLanes(std::initializer_list<float> offsets) {
    for (float offset : offsets) Block(offset);
  }
  void ClearObstacles() {
    for (engine::GameObject* obstacle : obstacles) world.DestroyImmediate(*obstacle);
    obstacles.clear();
  }

  static constexpr engine::Vector3 kRootPosition{10, 0, 100};

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
  TestLevelViewProvider levelView;
  float seconds = 0;
  std::vector<engine::GameObject*> obstacles;
  engine::GameObject* root = &world.CreateInScene("Bot", world.persistentScene());
  engine::BoxCollider& body = root->AddComponent<engine::BoxCollider>();
  BendRecordingView& view = root->AddComponent<BendRecordingView>();
  BotMovement& movement = world.Create("Movement", &root->transform()).AddComponent<BotMovement>();
  BotRotation& rotation = world.Create("Rotation", &root->transform()).AddComponent<BotRotation>();
};

}  // namespace race::testing_support
