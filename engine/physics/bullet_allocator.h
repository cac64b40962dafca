#pragma once

// Bullet's memory, pooled.
// Internal to the physics library: only its .cpp files include this header.

#include <cstddef>

namespace engine::detail {

// Makes every later Bullet allocation of the process go through these; the physics installs
// them during static initialisation, before any Bullet object exists. Returns true. Blocks up to kMostPooledBytes are kept on free lists by
// size class and reused, so a step that makes and drops a pair's collision algorithm (a rider
// passing a trigger zone) takes nothing from the heap once warm; larger ones go to the heap.
// Fresh blocks come from operator new. Safe on any thread.
inline constexpr std::size_t kMostPooledBytes = 1024;
bool InstallPooledAllocator();
void* PooledAllocate(std::size_t bytes);
void PooledFree(void* memory);

}  // namespace engine::detail
