/*
 * Replaces the global allocation operators so that each allocation adds one to a shared atomic
 * count before memory is asked of malloc or aligned_alloc. The throwing forms turn a null result
 * into std::bad_alloc, while the nothrow forms hand the null back. The delete forms all end in
 * std::free, which accepts memory from either source, and they leave the count alone.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::testing_support {
namespace {

// Initialised at compile time, so allocations made by other files' static initialisers are already
// counted correctly.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t bytes) {
  if (void* memory = CountedMalloc(bytes)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t bytes, std::align_val_t alignment) {
  // Relaxed order is enough, as no other data is published through the count. It goes up before
  // the attempt, so a failed allocation counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // Rounding up for an alignment of 16: 20 bytes give (20 + 15) / 16 * 16 = 32, and 32 bytes stay
  // 32.
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* memory = std::aligned_alloc(align, (bytes + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

void* CountedMalloc(std::size_t bytes) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which Allocate would take for exhausted memory and throw; asking
  // for one byte avoids that.
  return std::malloc(bytes ? bytes : 1);
}

}  // namespace engine::testing_support

using engine::testing_support::Allocate;
using engine::testing_support::AllocateAligned;

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return engine::testing_support::CountedMalloc(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return engine::testing_support::CountedMalloc(bytes);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) { return AllocateAligned(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return AllocateAligned(bytes, alignment); }
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program, so it becomes the null that
  // nothrow callers test for.
  try {
    return AllocateAligned(bytes, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(bytes, alignment, tag);
}
// std::free accepts null, as delete must, and needs neither size nor alignment, so the forms below
// ignore those arguments.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
