#pragma once

#include "core/di/scoped_connection.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "race/objects/pusher_type.h"
#include "race/objects/trigger_source.h"
#include "race/path/physical_properties.h"
#include "race/riders/player_controller.h"

namespace race {

// A trigger zone of the player's rider that acts on another rider it touches: a forward boost
// for either of them, or a push off the road. After acting, every zone of the player pauses
// kPushPauseSeconds (the player's CanPush).
class Pusher : public engine::Component {
 public:
  static constexpr float kPushPauseSeconds = 0.1f;  // game time

  // Set on the player's template, before the zone wakes.
  engine::Ref<TriggerSource> source;
  PusherType pusherType = PusherType::Forward;
  const engine::Template* hitParticles = nullptr;  // made where the touching collider is
  engine::Ref<PlayerController> playerController;

  void Awake() override;

  // Knocks `character` off the road, to its left (pushDirection -1) or right (+1): a free
  // dynamic body under gravity, stopped, given an impulse drawn from the ranges of
  // `applyingPhysicalProperties`, turned by the rider's Euler angles with 90 degrees more on z.
  void PushCharacter(CharacterController& character, const PhysicalProperties& applyingPhysicalProperties,
                     float pushDirection);

 private:
  void OnEnter(engine::Collider* other);
  void Act(CharacterController& player, CharacterController& touched);

  di::ScopedConnection entered;
};

}  // namespace race
