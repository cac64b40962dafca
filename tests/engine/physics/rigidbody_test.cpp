#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

// One dynamic 1 m box, alone in the world.
class RigidbodyTest : public testing_support::PhysicsTest {
 protected:
  GameObject& object = Box("Box", Vector3::Zero());
  Rigidbody& body = Body(object, false);

  void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
};

TEST_F(RigidbodyTest, WithoutGravityABodyKeepsItsVelocity) {
  body.SetVelocity({3, 0, -4});
  Step(50);  // one second
  ExpectNear(body.velocity(), {3, 0, -4}, 1e-5f);
  ExpectNear(object.transform().position(), {3, 0, -4});
}

TEST_F(RigidbodyTest, GravityPullsADynamicBodyButNotAKinematicOne) {
  body.SetUseGravity(true);
  Step(50);
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // Velocity first, then position, each step: 9.81 * 0.02^2 * (1 + 2 + ... + 50).
  EXPECT_NEAR(object.transform().position().y, -9.81f * 0.0004f * 1275, 1e-3f);

  body.SetKinematic(true);
  const Vector3 stopped = object.transform().position();
  Step(10);
  ExpectNear(object.transform().position(), stopped);
  ExpectNear(body.velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, TheWorldsGravityCanTurn) {
  body.SetUseGravity(true);
  physics().SetGravity({0, 0, -2});
  Step(50);
  ExpectNear(body.velocity(), {0, 0, -2});
}

TEST_F(RigidbodyTest, AnImpulseChangesVelocityByImpulseOverMass) {
  struct Case {
    float mass;  // kilograms
    Vector3 impulse;  // newton-seconds
    Vector3 change;  // metres per second
  };
  const Case cases[] = {{1, {2, 0, 0}, {2, 0, 0}}, {4, {0, 2, -8}, {0, 0.5f, -2}}, {0.5f, {1, 1, 0}, {2, 2, 0}}};
  for (const auto& c : cases) {
    body.SetMass(c.mass);
    body.SetVelocity({1, 0, 0});
    Step();
    body.AddForce(c.impulse, ForceMode::Impulse);
    ExpectNear(body.velocity(), Vector3{1, 0, 0} + c.change);  // at once
    Step();
    ExpectNear(body.velocity(), Vector3{1, 0, 0} + c.change);  // and the step keeps it
  }
}

TEST_F(RigidbodyTest, AForceActsOverOneStep) {
  body.SetMass(2);
  body.AddForce({10, 0, 0});
  EXPECT_TRUE(body.velocity().Equals(Vector3::Zero()));
  Step();
  ExpectNear(body.velocity(), {10.0f / 2 * 0.02f, 0, 0});  // newtons / kilograms * seconds
  Step();
  ExpectNear(body.velocity(), {0.1f, 0, 0});  // spent
}

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesPerSecond) {
  body.SetAngularVelocity({0, 90, 0});
  Step(50);
  EXPECT_NEAR(body.angularVelocity().y, 90, 1e-2f);
  EXPECT_LT(Quaternion::Angle(object.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.5f);
}

TEST_F(RigidbodyTest, KinematicMovesApplyAtTheNextStepAndGiveAVelocity) {
  body.SetKinematic(true);
  body.AddForce({100, 0, 0}, ForceMode::Impulse);
  body.MovePosition({1, 2, 0});
  body.MoveRotation(Quaternion::Euler(0, 0, 90));
  ExpectNear(object.transform().position(), Vector3::Zero());
  Step();
  ExpectNear(object.transform().position(), {1, 2, 0});
  EXPECT_LT(Quaternion::Angle(object.transform().rotation(), Quaternion::Euler(0, 0, 90)), 1e-3f);
  ExpectNear(body.velocity(), {50, 100, 0}, 1e-2f);  // metres per second over the 0.02 s step
  Step();
  ExpectNear(object.transform().position(), {1, 2, 0});
  ExpectNear(body.velocity(), Vector3::Zero(), 1e-3f);
}

TEST_F(RigidbodyTest, ADisabledBodyLeavesItsObjectWhereItIs) {
  body.SetVelocity({1, 0, 0});
  Step(10);
  body.SetEnabled(false);
  const float x = object.transform().position().x;
  Step(10);
  EXPECT_FLOAT_EQ(object.transform().position().x, x);
  EXPECT_EQ(object.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

// A rider's part slides across its road under the body that carries it: the body's shape goes
// where its child colliders are, for bodies moved kinematically and for dynamic ones.
TEST_F(RigidbodyTest, ABodysChildColliderMovedAgainstItIsFoundWhereItIsNow) {
  for (const bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    auto& root = world.Create(kinematic ? "KinematicRoot" : "DynamicRoot");
    root.transform().SetPosition({0, 0, kinematic ? 50.0f : 70.0f});  // away from the fixture's box
    auto& body = root.AddComponent<Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetUseGravity(false);
    auto& part = world.Create("Part", &root.transform());
    part.AddComponent<BoxCollider>();
    auto& other = world.Create("Other", &root.transform());
    other.transform().SetLocalPosition({0, 0, 5});
    other.AddComponent<BoxCollider>();
    Step();
    const float z = root.transform().position().z;
    const auto below = [&](float x, float alongZ) { return physics().Raycast({x, 5, alongZ}, {0, -1, 0}, 10).has_value(); };
    EXPECT_TRUE(below(0, z));
    part.transform().SetLocalPosition({3, 0, 0});
    Step();
    EXPECT_TRUE(below(3, z));
    EXPECT_FALSE(below(0, z));
    EXPECT_TRUE(below(0, z + 5));  // the part that stayed is where it was
    world.DestroyImmediate(root);
  }
}

// A kinematic body at rest for a while (a level's crate) is left out of Bullet's per-step work on
// its bounds and velocity: whatever then moves it, reshapes it or puts it on another layer counts
// from the next step, and once it rests again its velocity is zero again.
TEST_F(RigidbodyTest, AKinematicBodyAtRestIsFoundAndTimedAgainOnceItChanges) {
  constexpr int kRest = 5;  // steps: well past the two after which it counts as at rest
  constexpr int kLayer = 5;
  body.SetKinematic(true);
  auto& part = world.Create("Part", &object.transform());  // a second part: the body's shape is a compound
  part.transform().SetLocalPosition({0, 0, -5});
  part.AddComponent<BoxCollider>();
  Box("Zone", {0, 0, 6}, {2, 2, 2}, true);
  const auto met = [&](float z, int layerMask) {
    const auto hit = physics().Raycast({0, 5, z}, {0, -1, 0}, 10, layerMask);
    return hit.has_value() && hit->rigidbody() == &body;
  };
  Step(kRest);
  ExpectNear(body.velocity(), Vector3::Zero());

  events.clear();
  body.MovePosition({0, 0, 6});
  Step();
  ExpectNear(body.velocity(), {0, 0, 6 / 0.02f}, 1e-2f);
  EXPECT_THAT(events, testing::Contains("Zone.TriggerEnter(Box)"));
  EXPECT_TRUE(met(6, ~0));
  EXPECT_FALSE(met(0, ~0));
  Step(kRest);
  ExpectNear(body.velocity(), Vector3::Zero());
  EXPECT_TRUE(met(6, ~0));

  part.transform().SetLocalPosition({0, 0, 5});  // past the bounds the body had
  Step();
  EXPECT_TRUE(met(11, ~0));
  EXPECT_FALSE(met(1, ~0));
  Step(kRest);

  object.SetLayer(kLayer);
  part.SetLayer(kLayer);
  EXPECT_FALSE(met(6, 1 << kLayer));  // as of the last step
  Step();
  EXPECT_TRUE(met(6, 1 << kLayer));
  EXPECT_FALSE(met(6, 1));
}

// A rider struck off-centre in the air keeps its heading when its rotation is frozen.
TEST_F(RigidbodyTest, AFrozenBodyIsNotTurnedByAnOffCentreHit) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    const float x = frozen ? 40.0f : 80.0f;  // away from the fixture's box and each other
    auto& struck = Box("Struck", {x, 0, 0});
    auto& struckBody = Body(struck, false);
    struckBody.SetUseGravity(false);
    struckBody.SetFreezeRotation(frozen);
    auto& hammer = Box("Hammer", {x + 0.6f, 0, -3}, {0.5f, 0.5f, 0.5f});
    auto& hammerBody = Body(hammer, false);
    hammerBody.SetUseGravity(false);
    hammerBody.SetVelocity({0, 0, 20});
    Step(30);
    const float turned = Quaternion::Angle(Quaternion::Identity(), struck.transform().rotation());
    if (frozen)
      EXPECT_NEAR(turned, 0, 1e-3f);
    else
      EXPECT_GT(turned, 1);  // degrees
    EXPECT_GT(struck.transform().position().z, 0.1f);  // it was hit either way
  }
}

// The ground ray of a rider starts inside the rider's own body: bodies are looked into only for
// the layers their colliders are on, as those stand at the last step.
TEST_F(RigidbodyTest, ARayMeetsABodyOnlyOnTheLayersOfItsColliders) {
  constexpr int kRiders = 10, kRoad = 9;
  auto& root = world.Create("Rider");
  root.transform().SetPosition({0, 0, 60});
  Body(root, true);
  auto& part = world.Create("Part", &root.transform());
  part.SetLayer(kRiders);
  part.AddComponent<BoxCollider>();
  Step();
  const auto down = [&](int mask) { return physics().Raycast({0, 5, 60}, {0, -1, 0}, 10, mask).has_value(); };
  EXPECT_TRUE(down(1 << kRiders));
  EXPECT_FALSE(down(1 << kRoad));
  part.SetLayer(kRoad);
  Step();
  EXPECT_TRUE(down(1 << kRoad));
  EXPECT_FALSE(down(1 << kRiders));
}

}  // namespace
}  // namespace engine
