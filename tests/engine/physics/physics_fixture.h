/*
 * Gives physics tests a world whose time moves only when a test steps it, and one shared list of
 * the contact callbacks that result. Boxes built here carry a probe that appends each callback to
 * that list as text, so a test can compare whole sequences, order included. A typical test makes
 * boxes, gives some of them a body, steps, then reads the list.
 */
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine::testing_support {

using Events = std::vector<std::string>;

// Notes every contact callback as "receiver.Call(other)".
class ContactProbe : public Component {
 public:
  explicit ContactProbe(Events& events) : events(events) {}

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    Note("CollisionEnter", collision.collider());
    // Copied so that a test can still read the contacts after the callback has returned; an exit
    // leaves the last ones in place.
    lastCollision.assign(collision.contacts().begin(), collision.contacts().end());
  }
  void OnCollisionStay(const Collision& collision) override {
    Note("CollisionStay", collision.collider());
    lastCollision.assign(collision.contacts().begin(), collision.contacts().end());
  }
  void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", collision.collider()); }

  void Note(const char* call, const Collider& other) {
    events.push_back(gameObject().name() + "." + call + "(" + other.gameObject().name() + ")");
  }

  Events& events;
  std::vector<ContactPoint> lastCollision;
};

// A world on a manual clock with one loaded scene and its physics; Step() runs one frame of one
// fixed step (0.02 s).
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world.scenes().CreateScene("Test"); }

  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // The clock moves before the frame runs, so the frame finds one fixed step of time to
      // simulate. Step(3) is three such frames, not one frame three steps long.
      clock.Advance(world.time().fixedDeltaTime());
      world.loop().RunFrame();
    }
  }

  // The events of the next step alone.
  Events StepEvents() {
    // Drops what earlier steps and setup noted.
    events.clear();
    Step();
    return events;
  }

  GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::One(),
                  bool trigger = false) {
    auto& object = world.Create(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    object.AddComponent<ContactProbe>(events);
    return object;
  }

  // Call it on an object that already has its collider, such as one from Box, which adds no body
  // itself.
  Rigidbody& Body(GameObject& object, bool kinematic, bool gravity = false) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
  }

  Physics& physics() { return Physics::Of(world); }

  Events events;  // outlives the world, whose destruction may still tell exits
  // Declared before the world that is built on it, and so destroyed after it.
  ManualClock clock;
  World world{clock};
};

}  // namespace engine::testing_support
