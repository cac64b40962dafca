/*
 * Serves Bullet's memory from free lists, one per power-of-two size class, under a single mutex. A
 * header in front of each block records its class, so freeing needs only the pointer. Pooled
 * blocks go back to their list and not to the heap; bigger requests bypass the lists both ways.
 */
#include "engine/physics/bullet_allocator.h"

#include <array>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::detail {
namespace {

constexpr std::size_t kSmallestClass = 16;  // bytes
constexpr int kClasses = 7;                 // 16, 32, ... 1024 bytes
constexpr std::size_t kHeap = kClasses;     // the class of a block that is not pooled

// In front of every block, keeping the 16-byte alignment operator new gives.
struct alignas(16) Header {
  std::size_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex lock;
  std::array<FreeBlock*, kClasses> free{};
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: Bullet may free blocks during static destruction
  return *pool;
}

std::size_t ClassOf(std::size_t bytes) {
  std::size_t sizeClass = 0;
  // 16 bytes stay in class 0, 17 move to class 1 (32 bytes), 1024 reach class 6; 1025 would reach
  // 7, which is kHeap.
  for (std::size_t size = kSmallestClass; size < bytes; size *= 2) ++sizeClass;
  return sizeClass < kClasses ? sizeClass : kHeap;
}

}  // namespace

bool InstallPooledAllocator() {
  btAlignedAllocSetCustom(PooledAllocate, PooledFree);
  return true;
}

void* PooledAllocate(std::size_t bytes) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass != kHeap) {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    if (FreeBlock* block = pool.free[sizeClass]) {
      // The header still names the class from the block's first allocation, so it needs no
      // rewriting.
      pool.free[sizeClass] = block->next;
      return block;
    }
  }
  const std::size_t payload = sizeClass != kHeap ? kSmallestClass << sizeClass : bytes;
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + payload, std::nothrow));
  if (header == nullptr) return nullptr;
  header->sizeClass = sizeClass;
  return header + 1;
}

void PooledFree(void* memory) {
  if (memory == nullptr) return;
  Header* header = static_cast<Header*>(memory) - 1;
  if (header->sizeClass == kHeap) {
    ::operator delete(header);
    return;
  }
  Pool& pool = ThePool();
  const std::lock_guard<std::mutex> guard(pool.lock);
  // The link overwrites the start of the payload, whose 16 bytes or more hold a pointer; the
  // header must stay intact for the next use.
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = pool.free[header->sizeClass];
  pool.free[header->sizeClass] = block;
}

}  // namespace engine::detail
