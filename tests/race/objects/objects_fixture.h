#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/physics_layers.h"
#include "core/di/context.h"
#include "engine/loop/clock.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "levels/character.h"
#include "levels/level_signals.h"
#include "race/objects/trigger_source.h"
#include "race/path/level_view_provider.h"
#include "race/riders/bot_controller.h"
#include "race/riders/player_controller.h"

namespace race::testing_support {

// Between levels: no level, no roads.
struct NoLevelView : ILevelViewProvider {
  VorpelquistLevel* Level() const override { return nullptr; }
  LevelRoads* Roads() const override { return nullptr; }
  void PrepareView() override {}
};

// A world on a manual clock with the game's physics layers and a context, where riders (kinematic
// boxes 1 unit wide on the rider layer, with a movement part) meet level objects' trigger zones.
// Objects are built asleep and then woken, as templates are.
class ObjectsTest : public ::testing::Test {
 protected:
  ObjectsTest() {
    world.scenes().CreateScene("Test");
    content::ApplyPhysicsLayers(world);
    context.AttachTo(world);
    auto& binder = context.injectionBinder();
    binder.Bind<ILevelViewProvider>().ToValue(std::make_shared<NoLevelView>());
    binder.Bind<levels::LevelFailing>().ToSingleton();
    binder.Bind<levels::LevelCompleting>().ToSingleton();
    binder.Bind<levels::LevelStarted>().ToSingleton();
  }

  // `fill` adds the components to `object` while it is asleep; then it wakes.
  engine::GameObject& Built(const std::string& name, const std::function<void(engine::GameObject&)>& fill,
                            engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.Create(name, parent);
    object.SetActive(false);
    fill(object);
    object.SetActive(true);
    return object;
  }

  template <class Controller>
  Controller& Rider(const std::string& name, const engine::Vector3& position) {
    Controller* made = nullptr;
    Built(name, [&](engine::GameObject& root) {
      root.SetLayer(content::Layers::Rider);
      root.transform().SetPosition(position);
      root.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
      auto& body = root.AddComponent<engine::Rigidbody>();
      body.SetKinematic(true);
      body.SetUseGravity(false);
      made = &root.AddComponent<Controller>();
      made->rigidbody = &body;
      made->physicalProperties = &root.AddComponent<PhysicalProperties>();
      made->characterMovement = &world.Create("Movement", &root.transform()).AddComponent<CharacterMovement>();
    });
    if constexpr (std::is_base_of_v<PlayerController, Controller>)
      made->Init(std::make_shared<levels::Player>("You"));
    else
      made->Init(std::make_shared<levels::Character>(1, "Bot"));
    return *made;
  }

  // A trigger box with its source and a level object of type T listening to it; `configure` sets
  // the object up further while it is asleep.
  template <class T>
  T& Zone(const std::string& name, const engine::Vector3& position, const engine::Vector3& size = {8, 4, 1},
          const std::function<void(T&)>& configure = {}) {
    T* made = nullptr;
    Built(name, [&](engine::GameObject& object) {
      object.SetLayer(content::Layers::LevelTrigger);
      object.transform().SetPosition(position);
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.SetSize(size);
      box.SetTrigger(true);
      made = &object.AddComponent<T>();
      made->triggerSource = &object.AddComponent<TriggerSource>();
      if (configure) configure(*made);
    });
    return *made;
  }

  // Moves a rider's kinematic body to z, keeping x and y.
  static void MoveTo(CharacterController& rider, float z) {
    engine::Vector3 at = rider.transform().position();
    at.z = z;
    rider.rigidbody->MovePosition(at);
  }

  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(world.time().fixedDeltaTime());
      world.loop().RunFrame();
    }
  }

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
};

}  // namespace race::testing_support
