#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/di/injection_binder.h"
#include "core/di/scoped_connection.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "levels/level_signals.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/path/level_roads.h"
#include "race/path/level_view_provider.h"
#include "race/path/path_follower.h"
#include "race/path/physical_properties.h"
#include "race/riders/bot_controller.h"
#include "race/riders/character_view.h"
#include "race/riders/player_controller.h"
#include "race/steering/character_movement.h"
#include "race/steering/character_rotation.h"
#include "tests/race/path/road_fixture.h"

namespace race::testing_support {

// The level as the riders see it: the roads and progress, and no level object.
class TestLevelViewProvider : public ILevelViewProvider {
 public:
  void PrepareView() override {}
  VorpelquistLevel* Level() const override { return nullptr; }
  LevelRoads* Roads() const override { return roads; }

  LevelRoads* roads = nullptr;  // none: no level is current
};

// Counts what a rider shows.
class RecordingView : public ICharacterView {
 public:
  void StartGroundMovement() override { ++groundMoves; }
  void StartAirMovement(bool withTrick) override {
    ++airMoves;
    lastTrick = withTrick;
  }
  void SetWinState(bool value) override {
    ++winStates;
    winState = value;
  }
  void SetDeathState() override { ++deaths; }
  void ActivateTrail() override { ++trails; }
  void StartSidePush() override { ++sidePushes; }
  void BendCharacter(float) override {}

  int groundMoves = 0, airMoves = 0, winStates = 0, deaths = 0, trails = 0, sidePushes = 0;
  bool lastTrick = false, winState = false;
};

// One rider as its template lays it out: the root with its body (dynamic, no engine gravity),
// speeds, path follower, controller and view; under it the movement part, 5 cm above the root in
// the road's frame (whose right points into the road), the rotation part on it, and the bottom
// anchor on that; the camera anchors for the player.
template <class Controller>
struct Rider {
  Rider(engine::World& world, const engine::Vector3& position, const engine::Quaternion& facing)
      : root(world.Create("Rider")),
        body(root.AddComponent<engine::Rigidbody>()),
        properties(root.AddComponent<PhysicalProperties>()),
        follower(root.AddComponent<PathFollower>()),
        controller(root.AddComponent<Controller>()),
        view(root.AddComponent<RecordingView>()),
        movementPart(world.Create("Movement", &root.transform())),
        movement(movementPart.AddComponent<CharacterMovement>()),
        rotationPart(world.Create("Rotation", &movementPart.transform())),
        rotation(rotationPart.AddComponent<CharacterRotation>()),
        anchor(world.Create("Bottom anchor", &rotationPart.transform())) {
    root.transform().SetPositionAndRotation(position, facing);
    movementPart.transform().SetLocalPosition({-0.05f, 0, 0});
    body.SetKinematic(false);
    body.SetUseGravity(false);
    follower.rb = body;
    follower.physicalProperties = properties;
    follower.bottomAnchor = anchor;
    controller.rigidbody = body;
    controller.physicalProperties = properties;
    controller.pathFollower = follower;
    controller.characterMovement = movement;
    controller.characterRotation = rotation;
    controller.characterView = view;
    controller.bottomAnchor = anchor;
    controller.roadLayer = 1 << kRoadLayer;
    if constexpr (std::is_same_v<Controller, PlayerController>) {
      controller.flyCameraAnchor = world.Create("Fly camera anchor", &root.transform());
      controller.moveCameraAnchor = world.Create("Move camera anchor", &root.transform());
    }
  }

  engine::GameObject& root;
  engine::Rigidbody& body;
  PhysicalProperties& properties;
  PathFollower& follower;
  Controller& controller;
  RecordingView& view;
  engine::GameObject& movementPart;
  CharacterMovement& movement;
  engine::GameObject& rotationPart;
  CharacterRotation& rotation;
  engine::GameObject& anchor;
};

// Riders in a road world with the level's signals, a test level and the game cameras (follow
// and fly roles over a real camera with its brain), 1/60 s frames.
class RiderTest : public RoadWorldTest {
 protected:
  static constexpr int kDeadLayer = 9;

  RiderTest() {
    world.layers().SetName(kDeadLayer, "DeadCharacter");
    auto& binder = context.injectionBinder();
    binder.Bind<levels::LevelStarted>().ToSingleton();
    binder.Bind<levels::LevelCompleting>().ToSingleton();
    binder.Bind<levels::LevelFailing>().ToSingleton();
    binder.Bind<ILevelViewProvider>().ToValue(level);
    completing = binder.GetInstance<levels::LevelCompleting>()->Connect([this] { ++completions; });
    failing = binder.GetInstance<levels::LevelFailing>()->Connect([this] { ++failures; });
    MakeCameras();
  }

  // The frame of a level road's path along z: right into the road, up across it.
  static engine::Quaternion StraightRoadFrame() { return engine::Quaternion::Euler(0, 0, -90); }

  // A rider at `position`, turned as the road's path is there, started; `startRoad` set.
  template <class Controller>
  Rider<Controller>& MakeRider(const engine::Vector3& position, RoadView* startRoad = nullptr) {
    auto made = std::make_unique<Rider<Controller>>(world, position, StraightRoadFrame());
    made->controller.startRoad = startRoad;
    Rider<Controller>& rider = *made;
    riders.push_back(std::shared_ptr<void>(std::move(made)));
    Frame();  // the parts and the controller are injected and start
    return rider;
  }
  // Placed on its start road before the race, then let go, as the level does.
  template <class Controller>
  void PlaceAndOpen(Rider<Controller>& rider) {
    rider.controller.SetOnFirstRoad();
    Frame();
    rider.controller.SetCanChangeState(true);
    Frame();
  }

  GameCamera& Camera(CameraType type) const { return cameras->GetCamera(type); }

  TestLevelViewProvider level;
  GameCamerasController* cameras = nullptr;
  std::vector<std::shared_ptr<void>> riders;
  int completions = 0, failures = 0;
  di::ScopedConnection completing, failing;

 private:
  void MakeCameras() {
    engine::GameObject& real = world.Create("Main Camera");
    real.AddComponent<engine::Camera>();
    real.AddComponent<engine::CameraBrain>();
    engine::GameObject& holder = world.Create("Cameras");
    holder.SetActive(false);
    cameras = &holder.AddComponent<GameCamerasController>();
    for (CameraType type : {CameraType::Start, CameraType::Follow, CameraType::Fly}) {
      engine::GameObject& object = world.Create(ToString(type) + " camera");
      GameCamera& camera = object.AddComponent<GameCamera>();
      camera.type = type;
      camera.cm = object.AddComponent<engine::VirtualCamera>();
      cameras->cameras.emplace_back(camera);
    }
    holder.SetActive(true);
    Frame();  // the controller offers itself
  }
};

}  // namespace race::testing_support
