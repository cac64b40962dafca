#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::testing_support {

// Linking the allocation counter replaces the program's global operator new and delete, every
// form of them (a sanitizer's runtime brings its own of each, which must not meet ours): each
// allocation through them is counted, on every thread, and served by malloc.
std::uint64_t HeapAllocations();

// malloc, counted as one allocation: for a library's own allocator hook. Free with std::free.
void* CountedMalloc(std::size_t bytes);

// The allocations made since it was made.
class AllocationScope {
 public:
  AllocationScope() : start(HeapAllocations()) {}
  std::uint64_t count() const { return HeapAllocations() - start; }

 private:
  std::uint64_t start;
};

}  // namespace engine::testing_support
