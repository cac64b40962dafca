/*
 * Steps a small physics world and compares the trigger and collision callbacks that each object
 * reports with the exact ones expected. Objects made with Box carry a ContactProbe that writes
 * lines such as "Zone.TriggerEnter(Rider)" into a shared events list; StepEvents runs one step and
 * gives that step's lines alone, while Step lets them pile up until they are cleared. The tests
 * cover how pairs begin, last and end, including changes made from inside a callback. They also
 * fix which kinds of object report at all, what contact points say, and that a warm step takes
 * nothing from the heap.
 */
#include <stdexcept>

#include "engine/log/capture.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

using testing_support::Events;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The rider stays on layer 0 unless a test moves it, so ignoring one of these layers against
// another cuts off a chosen pair. Raycast masks use the same numbers as bit positions.
constexpr int kZoneLayer = 8;
constexpr int kFlyingLayer = 9;

// Moves its kinematic body 0.5 m along x every fixed step.
struct Mover : Component {
  // The target is worked out from the transform as it stands now, so the moves add up to 0.5 m a
  // step.
  void FixedUpdate() override {
    auto* body = GetComponent<Rigidbody>();
    body->MovePosition(transform().position() + Vector3{0.5f, 0, 0});
  }
};

// A 2 m trigger zone at the origin (x -1..1) and a 1 m kinematic rider 0.25 m short of it.
class TriggerTest : public testing_support::PhysicsTest {
 protected:
  // The constructor body runs after the members below are made, so it can already use zone and
  // rider. The zone has no body of its own; the rider's kinematic body is what lets the pair
  // report.
  TriggerTest() {
    zone.SetLayer(kZoneLayer);
    Body(rider, true);
  }

  // Sets the transform directly, without MovePosition; the world picks up the new place at the
  // next step.
  void PlaceRider(float x) { rider.transform().SetPosition({x, 0, 0}); }

  GameObject& zone = Box("Zone", Vector3::Zero(), {2, 2, 2}, true);
  GameObject& rider = Box("Rider", {-1.75f, 0, 0});
};

// The rider is 1 m wide, so its front face starts at -1.25 and the zone's face is at -1. The first
// move brings its centre to -1.25 and the front to -0.75, which enters. At 1.25 its back face is
// at 0.75, still inside; at 1.75 it is at 1.25, and the pair ends.
TEST_F(TriggerTest, AKinematicRiderPassingThroughEntersOnceStaysAndExitsOnce) {
  rider.AddComponent<Mover>();
  EXPECT_THAT(StepEvents(), IsEmpty());  // the mover starts after this step
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
  for (int step = 0; step < 5; ++step)  // -0.75 .. 1.25
    EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerStay(Rider)", "Rider.TriggerStay(Zone)"));
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
  EXPECT_NEAR(rider.transform().position().x, 1.75f, 1e-5f);
  for (int step = 0; step < 3; ++step) EXPECT_THAT(StepEvents(), IsEmpty());
}

// Many pairs in the world keep touching while the rider crosses its zone: the crossing must end
// at the step the rider leaves, however many other pairs the world holds.
TEST_F(TriggerTest, ARiderCrossingItsZoneExitsAsItLeavesWhileManyOtherPairsTouch) {
  // Forty zones, each with a kinematic box inside, 5 m apart along z and starting at z = 10. None
  // reaches its neighbour or the rider's path, so they add touching pairs without changing what
  // the rider should hear.
  for (int i = 0; i < 40; ++i) {
    const Vector3 at{0, 0, 10.0f + 5 * i};
    Box("Fan", at, {2, 2, 2}, true);
    Body(Box("Parked", at + Vector3{0.5f, 0, 0}), true);
  }
  rider.AddComponent<Mover>();
  Step(2);  // the mover starts; the rider enters
  events.clear();
  // Picks out the rider's own lines and then empties the whole list, so each call covers what was
  // written since the last one.
  auto riderHeard = [&] {
    Events heard;
    for (const std::string& event : events)
      if (event.starts_with("Rider.")) heard.push_back(event);
    events.clear();
    return heard;
  };
  for (int step = 0; step < 5; ++step) {  // its middle passes the zone's at x = 0
    Step();
    EXPECT_THAT(riderHeard(), ::testing::ElementsAre("Rider.TriggerStay(Zone)")) << "step " << step;
  }
  Step();
  EXPECT_THAT(riderHeard(), ::testing::ElementsAre("Rider.TriggerExit(Zone)"));
  // The rider keeps moving away from the zone, so a second exit or a late stay would show here.
  for (int step = 0; step < 40; ++step) {
    Step();
    ASSERT_THAT(riderHeard(), IsEmpty()) << "step " << step << ", the rider at x = "
                                         << rider.transform().position().x;
  }
}

// The ball and the pill sit at the middle of the room and touch none of its faces, so a check of
// surfaces alone would lose them. A body that falls asleep must keep its stay as well.
TEST_F(TriggerTest, ShapesWhollyInsideAZoneStayForAsLongAsTheyAreThere) {
  auto& room = Box("Room", {0, 0, 20}, {10, 10, 10}, true);
  auto& ball = world.Create("Ball");
  ball.AddComponent<SphereCollider>();
  auto& pill = world.Create("Pill");
  pill.AddComponent<CapsuleCollider>().SetDirection(CapsuleAxis::Z);
  for (GameObject* inside : {&ball, &pill}) {
    inside->transform().SetPosition(room.transform().position());
    // Objects made with Create have no probe yet, unlike those from Box, so one is added by hand.
    inside->AddComponent<testing_support::ContactProbe>(events);
    Body(*inside, true);
  }
  // A dynamic box that comes to rest on a floor in the room, and sleeps there.
  Box("Floor", {5, -4.5f, 20}, {4, 1, 4});
  // The floor's top is at -4.5 + 0.5 = -4, which is also the crate's underside, so the crate
  // starts at rest and has nothing to fall.
  Body(Box("Crate", {5, -3.5f, 20}), false, true);
  Step();
  for (int step = 0; step < 400; ++step) {  // 8 s: the crate sleeps after 2 s at rest
    // A superset is enough, because the room's own lines and the crate's contact with the floor
    // are reported in the same steps.
    ASSERT_THAT(StepEvents(), ::testing::IsSupersetOf({"Ball.TriggerStay(Room)", "Pill.TriggerStay(Room)",
                                                       "Crate.TriggerStay(Room)"}))
        << "step " << step;
  }
}

// The rider is placed by hand between steps. At -1.25 it overlaps the zone by 0.25 m, and the jump
// from 0 to 5 ends the pair although the rider passed through nothing on the way.
TEST_F(TriggerTest, AKinematicBodyFollowsItsTransform) {
  PlaceRider(-1.25f);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
  PlaceRider(0);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerStay(Rider)", "Rider.TriggerStay(Zone)"));
  PlaceRider(5);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
}

// Here the side without a body moves. It lands right on the rider and then goes far away, and both
// sides are told each time as if the rider had moved.
TEST_F(TriggerTest, AStaticZoneMovedByItsTransformIsFollowed) {
  zone.transform().SetPosition({-1.75f, 0, 0});
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
  zone.transform().SetPosition({-10, 0, 0});
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
}

// A zone that stood still for many steps (the world leaves its bounds alone meanwhile) is
// found where it is once it moves, after a layer change too, and by rays as well.
TEST_F(TriggerTest, AZoneThatStoodStillIsFollowedOnceItMoves) {
  for (int step = 0; step < 5; ++step) EXPECT_THAT(StepEvents(), IsEmpty());
  zone.transform().SetPosition({-1.75f, 0, 0});
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
  for (int step = 0; step < 5; ++step)
    EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerStay(Rider)", "Rider.TriggerStay(Zone)"));
  zone.SetLayer(kFlyingLayer);
  // The rider is still on layer 0, so this ends the pair while the two still overlap.
  physics().IgnoreLayerCollision(0, kFlyingLayer);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
  Step(3);
  zone.transform().SetPosition({20, 0, 0});
  Step();
  // The ray starts 5 m up over the zone's new place, and the 2 m high zone has its top at y = 1.
  // The mask admits the zone's new layer alone, and triggers have to be asked for.
  const auto hit = physics().Raycast({20, 5, 0}, Vector3::Down(), 10, 1 << kFlyingLayer, QueryTriggers::Collide);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &zone);
  EXPECT_NEAR(hit->point.y, 1, 1e-4f);
  // The place the zone left must be empty for rays too; bounds that had not been updated would
  // still give a hit here.
  EXPECT_FALSE(physics().Raycast({-1.75f, 5, 0}, Vector3::Down(), 10, 1 << kFlyingLayer, QueryTriggers::Collide));
}

// The exit comes from the layer change alone, since the rider does not move. Back on layer 0 the
// pair counts as new and enters again.
TEST_F(TriggerTest, MovingTheRiderToALayerThatIgnoresTheZoneExitsOnceThenStaysQuiet) {
  physics().IgnoreLayerCollision(kFlyingLayer, kZoneLayer);
  PlaceRider(0);
  Step();
  rider.SetLayer(kFlyingLayer);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
  EXPECT_THAT(StepEvents(), IsEmpty());
  rider.SetLayer(0);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
}

// The rule is set as (0, 8) and read as (8, 0), so the order of the layers does not matter. It
// applies to pairs that already touch, not just to new ones.
TEST_F(TriggerTest, IgnoringAPairOfLayersLaterAlsoEndsThePair) {
  PlaceRider(0);
  Step();
  physics().IgnoreLayerCollision(0, kZoneLayer);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(kZoneLayer, 0));
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
  EXPECT_THAT(StepEvents(), IsEmpty());
}

TEST_F(TriggerTest, DisablingOrDestroyingASideExitsAtOnce) {
  PlaceRider(0);
  Step();
  events.clear();
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  // No step runs between the switch and this check: the exits are sent from within SetEnabled.
  EXPECT_THAT(events, UnorderedElementsAre("Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
  EXPECT_THAT(StepEvents(), IsEmpty());

  // Switching the collider on again starts a new pair, so the next step reports an enter and not a
  // stay.
  zone.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
  events.clear();
  world.Destroy(rider);
  Step();  // destroyed at the end of this frame, after its stay
  EXPECT_THAT(events, UnorderedElementsAre("Zone.TriggerStay(Rider)", "Rider.TriggerStay(Zone)",
                                           "Zone.TriggerExit(Rider)", "Rider.TriggerExit(Zone)"));
  EXPECT_THAT(StepEvents(), IsEmpty());
}

// ElementsAre checks the order as well. The zone hears its enter, switches itself off and hears
// the exit at once. The rider has not been told of the enter yet, so it gets the enter first and
// then the exit; neither side sees an exit without its enter.
TEST_F(TriggerTest, AZoneTurningItselfOffOnEnterLetsEachSideHearTheEnterFirst) {
  struct OneShot : Component {
    void OnTriggerEnter(Collider&) override { GetComponent<BoxCollider>()->SetEnabled(false); }
  };
  zone.AddComponent<OneShot>();
  PlaceRider(0);
  EXPECT_THAT(StepEvents(), ::testing::ElementsAre("Zone.TriggerEnter(Rider)", "Zone.TriggerExit(Rider)",
                                                   "Rider.TriggerEnter(Zone)", "Rider.TriggerExit(Zone)"));
  EXPECT_THAT(StepEvents(), IsEmpty());
}

// Unlike a collider that is switched off, the rider is gone before its turn comes, so it gets
// neither enter nor exit. The zone still hears the exit, which lets its script undo what the enter
// did.
TEST_F(TriggerTest, ARiderDestroyedByTheZoneOnEnterIsToldNothingMore) {
  struct Crusher : Component {
    void OnTriggerEnter(Collider& other) override { world().DestroyImmediate(other.gameObject()); }
  };
  zone.AddComponent<Crusher>();
  PlaceRider(0);
  EXPECT_THAT(StepEvents(), ::testing::ElementsAre("Zone.TriggerEnter(Rider)", "Zone.TriggerExit(Rider)"));
  EXPECT_THAT(StepEvents(), IsEmpty());
}

// The exception must not leave the step or cut short the telling of the other side. It is caught
// and logged once, for the one callback that threw.
TEST_F(TriggerTest, AFailingCallbackIsLoggedAndTheOtherSideIsStillTold) {
  struct Failing : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("zone script broke"); }
  };
  zone.AddComponent<Failing>();
  ScopedLogCapture capture;
  PlaceRider(0);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Zone.TriggerEnter(Rider)", "Rider.TriggerEnter(Zone)"));
  EXPECT_EQ(capture->Texts(LogLevel::Exception).size(), 1u);
}

// An event on a child's collider goes to the child and also to the object that holds the body. The
// gate gets a single enter that names the sensor, the collider it really touches, and not the
// body's object.
TEST_F(TriggerTest, TheBodysObjectHearsOfItsChildsColliders) {
  auto& rider2 = world.Create("Rider2");
  rider2.transform().SetPosition({0, 0, 5});
  Body(rider2, true);
  rider2.AddComponent<testing_support::ContactProbe>(events);
  auto& sensor = Box("Sensor", {0, 0, 5}, Vector3::One(), true);
  sensor.transform().SetParent(&rider2.transform());
  auto& gate = Box("Gate", {0, 0, 5.5f});
  EXPECT_EQ(sensor.GetComponent<BoxCollider>()->attachedRigidbody(), rider2.GetComponent<Rigidbody>());
  EXPECT_EQ(gate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Sensor.TriggerEnter(Gate)", "Rider2.TriggerEnter(Gate)",
                                                 "Gate.TriggerEnter(Sensor)"));
}

TEST_F(TriggerTest, EachColliderOfABodyIsItsOwnSideOfAPair) {
  // A dynamic cart at z = 10 with a box on each side; a zone overlaps only the right one.
  auto& cart = world.Create("Cart");
  cart.transform().SetPosition({0, 0, 10});
  Body(cart, false);
  auto& left = Box("Left", {-1, 0, 10});
  auto& right = Box("Right", {1, 0, 10});
  left.transform().SetParent(&cart.transform());
  right.transform().SetParent(&cart.transform());
  Box("Gate", {1.75f, 0, 10}, Vector3::One(), true);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Right.TriggerEnter(Gate)", "Gate.TriggerEnter(Right)"));
  cart.GetComponent<Rigidbody>()->SetVelocity({25, 0, 0});  // half a metre a step
  // A step finds contacts where the bodies stand as it begins: the one that starts with the cart
  // at x = 2 (its left box 0.25 m into the gate, its right box 0.25 m past it) is the fifth.
  Step(4);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Right.TriggerExit(Gate)", "Gate.TriggerExit(Right)",
                                                 "Left.TriggerEnter(Gate)", "Gate.TriggerEnter(Left)"));
}

// Which pairs report what: two overlapping 1 m boxes of the given kinds.
enum class Kind { Static, Kinematic, Dynamic };

// One row of the table below: two kinds of object, whether each is a trigger, and the callback
// expected on both sides, without the object names.
struct PairCase {
  const char* name;
  Kind a;
  bool aTrigger;
  Kind b;
  bool bTrigger;
  const char* call;  // nullptr: nothing
};

class PairRulesTest : public testing_support::PhysicsTest {
 protected:
  // Static means a collider with no body; the other two kinds get one, kinematic or dynamic.
  GameObject& Make(const char* name, Kind kind, bool trigger, float x) {
    auto& object = Box(name, {x, 0, 0}, Vector3::One(), trigger);
    if (kind != Kind::Static) Body(object, kind == Kind::Kinematic);
    return object;
  }
};

// When at least one side is a trigger, any body on either side is enough. When both are solid, one
// of them must be dynamic; kinematic boxes pass through each other and through static ones
// unreported.
TEST_F(PairRulesTest, EventsNeedABodyForTriggersAndADynamicBodyForCollisions) {
  const PairCase cases[] = {
      {"static solid, static solid", Kind::Static, false, Kind::Static, false, nullptr},
      {"static trigger, static solid", Kind::Static, true, Kind::Static, false, nullptr},
      {"static trigger, static trigger", Kind::Static, true, Kind::Static, true, nullptr},
      {"kinematic solid, static solid", Kind::Kinematic, false, Kind::Static, false, nullptr},
      {"kinematic solid, kinematic solid", Kind::Kinematic, false, Kind::Kinematic, false, nullptr},
      {"kinematic solid, static trigger", Kind::Kinematic, false, Kind::Static, true, "TriggerEnter"},
      {"kinematic trigger, static solid", Kind::Kinematic, true, Kind::Static, false, "TriggerEnter"},
      {"kinematic trigger, kinematic trigger", Kind::Kinematic, true, Kind::Kinematic, true, "TriggerEnter"},
      {"dynamic solid, static trigger", Kind::Dynamic, false, Kind::Static, true, "TriggerEnter"},
      {"dynamic solid, static solid", Kind::Dynamic, false, Kind::Static, false, "CollisionEnter"},
      {"dynamic solid, kinematic solid", Kind::Dynamic, false, Kind::Kinematic, false, "CollisionEnter"},
      {"dynamic solid, dynamic solid", Kind::Dynamic, false, Kind::Dynamic, false, "CollisionEnter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& a = Make("A", c.a, c.aTrigger, 0);
    // With centres 0.6 m apart the 1 m boxes overlap by 0.4 m, so a case expected to stay quiet is
    // quiet by rule and not for want of contact.
    auto& b = Make("B", c.b, c.bTrigger, 0.6f);
    if (c.call)
      EXPECT_THAT(StepEvents(), UnorderedElementsAre(std::string("A.") + c.call + "(B)",
                                                     std::string("B.") + c.call + "(A)"));
    else
      EXPECT_THAT(StepEvents(), IsEmpty());
    // Both boxes go at once, before the next case puts new ones in the same place; leftovers would
    // add pairs of their own.
    world.DestroyImmediate(a);
    world.DestroyImmediate(b);
  }
}

// A 1 m box dropped from 2 m onto a 1 m thick static floor whose top is at y = 0.
class FallTest : public testing_support::PhysicsTest {
 protected:
  FallTest() { Body(box, false, true); }

  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& box = Box("Box", {0, 2.5f, 0});
};

TEST_F(FallTest, ADynamicBoxLandsRestsAndBothSidesAreTold) {
  int steps = 0;
  // The limit of 100 steps ends the loop when the box never lands, so the checks below fail
  // instead of the test hanging.
  while (events.empty() && steps < 100) {
    Step();
    ++steps;
  }
  // Free fall of 2 m takes about 0.64 s.
  EXPECT_NEAR(steps * 0.02f, 0.64f, 0.06f);
  EXPECT_THAT(events, UnorderedElementsAre("Box.CollisionEnter(Floor)", "Floor.CollisionEnter(Box)"));
  // Both probes keep the points they were told of. The two sides get the same number of points
  // with opposite normals, each pointing towards the object being told.
  const auto& boxContacts = box.GetComponent<testing_support::ContactProbe>()->lastCollision;
  const auto& floorContacts = floor.GetComponent<testing_support::ContactProbe>()->lastCollision;
  ASSERT_FALSE(boxContacts.empty());
  ASSERT_EQ(floorContacts.size(), boxContacts.size());
  EXPECT_NEAR(boxContacts[0].normal.y, 1, 1e-4f);  // from the floor towards the box
  EXPECT_NEAR(floorContacts[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(boxContacts[0].point.y, 0, 0.13f);  // within one step of the fall: 6.3 m/s * 0.02 s

  // Two more seconds let the box settle. It still reports a stay each step, and its height is half
  // its size above the floor's top at 0.
  Step(100);
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Box.CollisionStay(Floor)", "Floor.CollisionStay(Box)"));
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box.GetComponent<Rigidbody>()->velocity().y, 0, 0.01f);

  box.transform().SetPosition({0, 5, 0});  // a dynamic body placed by hand starts from there
  EXPECT_THAT(StepEvents(), UnorderedElementsAre("Box.CollisionExit(Floor)", "Floor.CollisionExit(Box)"));
  // One step of free fall from 5 m is a few millimetres, so anything much lower would mean the
  // placed position had been overwritten by the simulated one.
  EXPECT_GT(box.transform().position().y, 4.9f);
}

TEST_F(FallTest, AFloorDestroyingTheBoxOnItsCollisionStillReadsItsPointsAndTheBoxHearsNothing) {
  struct Crusher : Component {
    void OnCollisionEnter(const Collision& collision) override {
      // The box is destroyed before its contacts are read, so the points must not depend on the
      // destroyed object and must stay valid until the callback returns.
      world().DestroyImmediate(collision.gameObject());
      for (const ContactPoint& contact : collision.contacts()) normalY += contact.normal.y;
      points = static_cast<int>(collision.contacts().size());
    }
    float normalY = 0;
    int points = 0;
  };
  auto& crusher = floor.AddComponent<Crusher>();
  // The underside is then at -0.01, 1 cm into the floor, so the first step already finds the
  // contact.
  box.transform().SetPosition({0, 0.49f, 0});  // already resting on the floor
  EXPECT_THAT(StepEvents(), ::testing::ElementsAre("Floor.CollisionEnter(Box)", "Floor.CollisionExit(Box)"));
  ASSERT_GT(crusher.points, 0);
  // Each normal points straight down at -1, so their sum is minus the number of points: four
  // points would give -4.
  EXPECT_NEAR(crusher.normalY, -crusher.points, 1e-3f) << "from the box towards the floor";
  EXPECT_THAT(StepEvents(), IsEmpty());
}

// The probes are switched off because they build strings and would take memory themselves.
// PointReader walks the same contact data but keeps just two numbers, so whatever is counted comes
// from the step.
TEST_F(FallTest, SteppingTouchingPairsAllocatesNothingOnceWarm) {
  // Reads what each side is told, as game code would, without keeping it.
  struct PointReader : Component {
    void OnCollisionStay(const Collision& collision) override {
      for (const ContactPoint& contact : collision.contacts()) depth += contact.separation;
      ++calls;
    }
    void OnTriggerStay(Collider&) override { ++calls; }
    float depth = 0;
    int calls = 0;
  };
  auto& reader = box.AddComponent<PointReader>();
  box.GetComponent<testing_support::ContactProbe>()->SetEnabled(false);
  floor.GetComponent<testing_support::ContactProbe>()->SetEnabled(false);
  // The zone spans y from -1 to 3 and so holds the resting box, which adds a trigger pair to the
  // collision with the floor.
  Box("Zone", {0, 1, 0}, {4, 4, 4}, true).GetComponent<testing_support::ContactProbe>()->SetEnabled(false);
  Step(100);  // landed, and the containers have grown to size
  const int before = reader.calls;
  // Counting starts after the warm-up, since the first contacts may still make containers grow.
  // The 50 steps should then bring 2 calls each, 100 in all, which also shows that the pairs were
  // really being reported.
  const testing_support::AllocationScope allocations;
  Step(50);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(reader.calls - before, 100) << "a collision and a trigger stay each step";
  EXPECT_LT(reader.depth, 0.01f);
}

}  // namespace
}  // namespace engine
