/*
 * Turns a touch on one of the player's trigger zones into a push. OnEnter filters the touch, makes
 * the optional particles and lets Act choose between a forward boost and a knock sideways, then a
 * coroutine holds CanPush false for a short while. That flag lives on the player, so zones that
 * refer to the same player pause together.
 */
#include "race/objects/pusher.h"

#include "engine/log/log.h"
#include "engine/loop/routine.h"
#include "engine/math/quaternion.h"
#include "engine/scene/world.h"
#include "race/objects/rider_of.h"

namespace race {
namespace {

// Runs on the player, so the pause ends even when the zone that started it is gone.
engine::Routine PushPause(PlayerController& player) {
  player.CanPush = false;
  co_await engine::WaitForSeconds(Pusher::kPushPauseSeconds);
  player.CanPush = true;
}

}  // namespace

void Pusher::Awake() {
  if (source) entered = source->OnEnter.Connect(this, &Pusher::OnEnter);
}

void Pusher::OnEnter(engine::Collider* other) {
  PlayerController* player = playerController.Get();
  if (player == nullptr || !player->CanPush) return;
  CharacterController* touched = RiderOf(*other);
  if (touched == nullptr) return;
  if (hitParticles != nullptr)
    hitParticles->Instantiate(world()).transform().SetPositionAndRotation(other->transform().position(),
                                                                          engine::Quaternion::Identity());
  Act(*player, *touched);
  // Reached only once a rider was found, so touches of other colliders do not start the pause.
  player->StartCoroutine(PushPause(*player));
}

void Pusher::Act(CharacterController& player, CharacterController& touched) {
  switch (pusherType) {
    case PusherType::Forward:
      if (player.physicalProperties) touched.ApplyForwardAdditionalSpeed(player.physicalProperties->accelerationByForwardPush);
      return;
    case PusherType::Back:
      // The roles swap here: the touched rider's properties set the size of the boost and the
      // player receives it.
      if (touched.physicalProperties) player.ApplyForwardAdditionalSpeed(touched.physicalProperties->accelerationByForwardPush);
      return;
    case PusherType::LeftSide:
    case PusherType::RightSide:
      if (player.physicalProperties)
        PushCharacter(touched, *player.physicalProperties, pusherType == PusherType::LeftSide ? -1.0f : 1.0f);
      return;
  }
  // Each case above returns, so only a value outside those four gets this far.
  engine::Log::Warning("Not set pusher type for " + gameObject().name());
}

void Pusher::PushCharacter(CharacterController& character, const PhysicalProperties& applyingPhysicalProperties,
                           float pushDirection) {
  engine::Rigidbody* body = character.rigidbody.Get();
  if (body != nullptr) {
    // The body has to be dynamic before the impulse below, since forces do not move a kinematic
    // one.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetFreezeRotation(false);  // it tumbles from here on
  }
  // Comes before the null test on purpose of order: a rider without a body is still stopped, and
  // only the impulse is skipped.
  character.Stop();
  if (body == nullptr) return;
  auto& random = world().random();
  // Both forces come from the properties passed in, which Act takes from the player, not from the
  // rider being pushed.
  const float x = random.Range(applyingPhysicalProperties.minXPushForce, applyingPhysicalProperties.maxXPushForce);
  const float y = random.Range(applyingPhysicalProperties.minYPushForce, applyingPhysicalProperties.maxYPushForce);
  engine::Vector3 angles = character.transform().eulerAngles();
  angles.z += 90;
  body->AddForce(engine::Quaternion::Euler(angles) * engine::Vector3(x * pushDirection, y, 0),
                 engine::ForceMode::Impulse);
}

}  // namespace race
