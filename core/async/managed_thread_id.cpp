/*
 * Numbers threads from a shared atomic counter, caching each thread's number in a thread_local.
 */
#include "core/async/managed_thread_id.h"

#include <atomic>

namespace core {
namespace {

std::atomic<int> lastId{0};

}  // namespace

int ManagedThreadId() {
  thread_local const int id = lastId.fetch_add(1, std::memory_order_relaxed) + 1;
  return id;
}

}  // namespace core
