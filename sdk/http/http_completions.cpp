#include "sdk/http/http_completions.h"

#include <utility>

#include "engine/loop/main_thread_queue.h"

namespace sdk {

HttpCompletions::Id HttpCompletions::Add(std::function<void(HttpResult)> done) {
  const std::lock_guard lock(mutex);
  const Id id = nextId++;
  waiting.emplace(id, std::move(done));
  return id;
}

void HttpCompletions::Finish(Id id, HttpResult result) {
  const std::lock_guard lock(mutex);  // held while posting, so Close waits for a post under way
  if (mainThread == nullptr) return;
  mainThread->Post([self = shared_from_this(), id, result = std::move(result)]() mutable {
    // Taken out before the call: the callback may destroy the client, which closes this.
    if (auto done = self->Take(id)) done(std::move(result));
  });
}

void HttpCompletions::Close() {
  std::unordered_map<Id, std::function<void(HttpResult)>> dropped;
  {
    const std::lock_guard lock(mutex);
    mainThread = nullptr;
    dropped.swap(waiting);
  }
  // Dropped outside the lock: a callback's captures may make requests of another client.
}

std::function<void(HttpResult)> HttpCompletions::Take(Id id) {
  const std::lock_guard lock(mutex);
  const auto found = waiting.find(id);
  if (found == waiting.end()) return {};
  auto done = std::move(found->second);
  waiting.erase(found);
  return done;
}

}  // namespace sdk
