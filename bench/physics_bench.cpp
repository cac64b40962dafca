// The physics layer against bare Bullet on one race-like scene: a 2,000-triangle road, 40 trigger
// zones over it and 8 kinematic riders moving along it every step.
// Goals: a step of our layer costs at most 1.3x the same step in bare Bullet ("vs_bare" of
// BM_StepEngineVsBare), it allocates nothing once warm ("allocs_per_frame" of BM_StepEngine, with
// Bullet's own allocations), and a raycast down onto the road costs under 2 us.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/allocations.h"
#include "engine/loop/clock.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace {

using engine::Vector3;

// Bullet allocates nothing before the first world is made, long after static initialisation.
const bool bulletCounted = (btAlignedAllocSetCustom(engine::testing_support::CountedMalloc, std::free), true);

constexpr int kRoadQuads = 1000;  // 2,000 triangles, one per metre of a 1 km road
constexpr float kRoadWidth = 10;  // metres
constexpr int kTriggers = 40;
constexpr int kRiders = 8;
constexpr float kRiderStep = 0.5f;  // metres per physics step (25 m/s)
constexpr float kStepSeconds = 0.02f;
const Vector3 kTriggerSize{kRoadWidth, 4, 2};
const Vector3 kRiderSize{1, 1, 2};

// A gently rolling road along z.
float RoadHeight(float z) { return 2 * std::sin(z * 0.02f); }

struct Road {
  std::vector<Vector3> vertices;
  std::vector<std::int32_t> indices;
};

Road MakeRoad() {
  Road road;
  for (int i = 0; i <= kRoadQuads; ++i) {
    const float z = static_cast<float>(i);
    road.vertices.push_back({-kRoadWidth / 2, RoadHeight(z), z});
    road.vertices.push_back({kRoadWidth / 2, RoadHeight(z), z});
    if (i == kRoadQuads) continue;
    const int at = 2 * i;
    road.indices.insert(road.indices.end(), {at, at + 2, at + 1, at + 1, at + 2, at + 3});
  }
  return road;
}

Vector3 TriggerPosition(int index) {
  const float z = 12.5f + 25.0f * index;
  return {0, RoadHeight(z) + 2, z};
}

// Rider `index` after `step` steps: its own lane, looping over the road.
Vector3 RiderPosition(int index, long step) {
  const float z = std::fmod(5.0f * index + kRiderStep * static_cast<float>(step), kRoadQuads - 10.0f);
  return {-4 + index * 1.1f, RoadHeight(z) + 0.5f, z};
}

// Counts what a rider is told, as game code on it would.
struct TriggerCounter : engine::Component {
  void OnTriggerEnter(engine::Collider&) override { ++told; }
  void OnTriggerStay(engine::Collider&) override { ++told; }
  void OnTriggerExit(engine::Collider&) override { ++told; }
  long told = 0;
};

struct Rider : engine::Component {
  int index = 0;
  long steps = 0;
  engine::Rigidbody* body = nullptr;
  void Awake() override { body = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override { body->MovePosition(RiderPosition(index, ++steps)); }
};

// The scene on the engine: a world of game objects stepped by its frame loop, one fixed step a frame.
struct EngineScene {
  EngineScene() {
    world.scenes().CreateScene("Bench");
    const Road road = MakeRoad();
    world.Create("Road").AddComponent<engine::MeshCollider>().SetMesh(road.vertices, road.indices);
    for (int i = 0; i < kTriggers; ++i) {
      auto& zone = world.Create("Zone");
      zone.transform().SetPosition(TriggerPosition(i));
      auto& box = zone.AddComponent<engine::BoxCollider>();
      box.SetSize(kTriggerSize);
      box.SetTrigger(true);
    }
    for (int i = 0; i < kRiders; ++i) {
      auto& rider = world.Create("Rider");
      rider.transform().SetPosition(RiderPosition(i, 0));
      rider.AddComponent<engine::BoxCollider>().SetSize(kRiderSize);
      rider.AddComponent<engine::Rigidbody>().SetKinematic(true);
      rider.AddComponent<Rider>().index = i;
      counters.push_back(&rider.AddComponent<TriggerCounter>());
    }
    Step();  // pending Starts
  }
  void Step() {
    clock.Advance(kStepSeconds);
    world.loop().RunFrame();
  }

  engine::ManualClock clock;
  engine::World world{clock};
  std::vector<TriggerCounter*> counters;
};

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

// The same scene in bare Bullet: riders moved through their motion states, trigger overlaps read
// from the manifolds after each step.
struct BulletScene {
  BulletScene() : dispatcher(&configuration), dynamics(&dispatcher, &broadphase, &solver, &configuration) {
    road = MakeRoad();
    mesh = std::make_unique<btTriangleIndexVertexArray>(
        kRoadQuads * 2, road.indices.data(), 3 * static_cast<int>(sizeof(std::int32_t)),
        static_cast<int>(road.vertices.size()), &road.vertices.front().x, static_cast<int>(sizeof(Vector3)));
    roadShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    roadObject.setCollisionShape(roadShape.get());
    dynamics.addCollisionObject(&roadObject, btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    triggerShape = std::make_unique<btBoxShape>(ToBullet(kTriggerSize * 0.5f));
    for (int i = 0; i < kTriggers; ++i) {
      auto& zone = triggers.emplace_back(std::make_unique<btCollisionObject>());
      zone->setCollisionShape(triggerShape.get());
      zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(TriggerPosition(i))));
      dynamics.addCollisionObject(zone.get(), btBroadphaseProxy::SensorTrigger,
                                  btBroadphaseProxy::KinematicFilter);
    }
    riderShape = std::make_unique<btBoxShape>(ToBullet(kRiderSize * 0.5f));
    for (int i = 0; i < kRiders; ++i) {
      const btTransform start(btQuaternion::getIdentity(), ToBullet(RiderPosition(i, 0)));
      auto& motion = motions.emplace_back(std::make_unique<btDefaultMotionState>(start));
      auto& rider = riders.emplace_back(std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(0, motion.get(), riderShape.get())));
      rider->setCollisionFlags(rider->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rider->setActivationState(DISABLE_DEACTIVATION);
      dynamics.addRigidBody(rider.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::SensorTrigger);
    }
  }
  ~BulletScene() {
    for (auto& rider : riders) dynamics.removeRigidBody(rider.get());
    for (auto& zone : triggers) dynamics.removeCollisionObject(zone.get());
    dynamics.removeCollisionObject(&roadObject);
  }
  void Step() {
    ++steps;
    for (int i = 0; i < kRiders; ++i)
      motions[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(RiderPosition(i, steps))));
    dynamics.stepSimulation(kStepSeconds, 0, kStepSeconds);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
  }

  Road road;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> roadShape;
  btCollisionObject roadObject;
  std::unique_ptr<btBoxShape> triggerShape, riderShape;
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> riders;
  long steps = 0;
  long touching = 0;
};

void BM_StepBareBullet(benchmark::State& state) {
  BulletScene scene;
  for (auto _ : state) scene.Step();
  state.counters["touches_per_step"] = static_cast<double>(scene.touching) / static_cast<double>(scene.steps);
}

void BM_StepEngine(benchmark::State& state) {
  EngineScene scene;
  for (int i = 0; i < 300; ++i) scene.Step();  // warm: every rider has crossed zones
  const engine::bench::AllocationScope timed;
  for (auto _ : state) scene.Step();
  engine::bench::ReportAllocationsPerFrame(state, timed);
  long told = 0;
  for (auto* counter : scene.counters) told += counter->told;
  state.counters["rider_calls_per_step"] = static_cast<double>(told) / static_cast<double>(state.iterations());
}

// Both scenes in turns of 50 steps, so a busy machine slows both alike: "vs_bare" is our step
// over the bare one; the per-step times are in seconds.
void BM_StepEngineVsBare(benchmark::State& state) {
  EngineScene engineScene;
  BulletScene bulletScene;
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, bareTime{};
  auto run = [](auto& scene, Clock::duration& total) {
    const auto start = Clock::now();
    for (int i = 0; i < 50; ++i) scene.Step();
    total += Clock::now() - start;
  };
  for (auto _ : state) {
    run(engineScene, engineTime);
    run(bulletScene, bareTime);
  }
  const double steps = 50.0 * static_cast<double>(state.iterations());
  state.counters["engine_step"] = std::chrono::duration<double>(engineTime).count() / steps;
  state.counters["bare_step"] = std::chrono::duration<double>(bareTime).count() / steps;
  state.counters["vs_bare"] = std::chrono::duration<double>(engineTime) / std::chrono::duration<double>(bareTime);
}

void BM_RaycastOntoRoad(benchmark::State& state) {
  EngineScene scene;
  auto& physics = engine::Physics::Of(scene.world);
  float z = 0;
  for (auto _ : state) {
    z = z > 990 ? 0 : z + 7.3f;
    benchmark::DoNotOptimize(physics.Raycast({1, 20, z}, Vector3::Down(), 100));
  }
}

void BM_RaycastOntoRoadBareBullet(benchmark::State& state) {
  BulletScene scene;
  float z = 0;
  for (auto _ : state) {
    z = z > 990 ? 0 : z + 7.3f;
    btCollisionWorld::ClosestRayResultCallback callback(btVector3(1, 20, z), btVector3(1, -80, z));
    callback.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;  // the road, as our ray sees it
    scene.dynamics.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
  }
}

}  // namespace

BENCHMARK(BM_StepBareBullet);
BENCHMARK(BM_StepEngine);
BENCHMARK(BM_StepEngineVsBare);
BENCHMARK(BM_RaycastOntoRoad);
BENCHMARK(BM_RaycastOntoRoadBareBullet);
