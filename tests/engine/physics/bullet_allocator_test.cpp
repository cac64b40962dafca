#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/bullet_allocator.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine::detail {
namespace {

bool Aligned16(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory) % 16 == 0; }

// Blocks of each size class come back for the next request of that class; larger ones and
// those of other classes are blocks of their own; every block is aligned and writable in full.
TEST(BulletAllocatorTest, FreedBlocksAreReusedByTheirSizeClass) {
  for (const std::size_t bytes : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{200},
                                  kMostPooledBytes, kMostPooledBytes + 1, std::size_t{100000}}) {
    SCOPED_TRACE(bytes);
    void* first = PooledAllocate(bytes);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Aligned16(first));
    std::memset(first, 0xab, bytes);
    PooledFree(first);
    const testing_support::AllocationScope allocations;
    void* again = PooledAllocate(bytes);
    if (bytes <= kMostPooledBytes) {
      EXPECT_EQ(again, first);
      EXPECT_EQ(allocations.count(), 0u);
    } else {
      EXPECT_EQ(allocations.count(), 1u);
    }
    void* other = PooledAllocate(bytes);
    EXPECT_NE(other, again);
    PooledFree(other);
    PooledFree(again);
  }
  PooledFree(nullptr);
}

// Bullet's own allocations go through the pool: a rider going in and out of a zone over and
// over (a pair's collision algorithm made and dropped each time) allocates nothing once warm.
class PooledStepTest : public testing_support::PhysicsTest {};

// Counts a zone's entries without allocating, as the probes' notes would.
struct EnterCounter : Component {
  void OnTriggerEnter(Collider&) override { ++enters; }
  int enters = 0;
};

TEST_F(PooledStepTest, PairsMadeAndDroppedOverAndOverTakeNothingFromTheHeap) {
  // Bullet's requests reach the pool: its fresh blocks come from operator new (counted) ...
  std::vector<void*> blocks(1000);
  const testing_support::AllocationScope fresh;
  for (void*& block : blocks) block = btAlignedAlloc(600, 16);
  EXPECT_GT(fresh.count(), 0u);
  for (void* block : blocks) btAlignedFree(block);
  // ... and freed ones are handed out again.
  const testing_support::AllocationScope reused;
  for (void*& block : blocks) block = btAlignedAlloc(600, 16);
  EXPECT_EQ(reused.count(), 0u);
  for (void* block : blocks) btAlignedFree(block);

  GameObject& zone = Box("Zone", Vector3::Zero(), {2, 2, 2}, true);
  auto& counter = zone.AddComponent<EnterCounter>();
  GameObject& rider = Box("Rider", {-5, 0, 0});
  GameObject& part = Box("Part", {-5, 0.5f, 0});  // two parts: a compound, whose pairs allocate most
  part.transform().SetParent(&rider.transform());
  Body(rider, true);
  for (GameObject* object : {&zone, &rider, &part}) object->GetComponent<testing_support::ContactProbe>()->SetEnabled(false);
  const auto ride = [&](int laps) {
    for (int lap = 0; lap < laps; ++lap) {
      rider.transform().SetPosition({0, 0, 0});
      Step();
      rider.transform().SetPosition({-8, 0, 0});
      Step(3);
    }
  };
  ride(5);
  const int before = counter.enters;
  const testing_support::AllocationScope allocations;
  ride(20);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(counter.enters - before, 40);  // each of the rider's two colliders, each lap
}

}  // namespace
}  // namespace engine::detail
