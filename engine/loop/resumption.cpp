/*
 * Keeps a suspension parked with its task's tie while it exists.
 */
#include "engine/loop/resumption.h"

#include "engine/loop/task.h"
#include "engine/loop/task_scope.h"

namespace engine::detail {

Resumption::Resumption(coro::coroutine_handle<> coroutine, TaskCore* task)
    : coroutine(coroutine), task(task), tie(task ? task->Tie() : nullptr) {
  if (tie) tie->Park(this);
}

Resumption::~Resumption() {
  if (tie) tie->Unpark(this);
  // The claim fails if the coroutine was already resumed or dropped, which prevents a second drop.
  if (Claim()) Drop();
}

bool Resumption::OwnerAlive() const noexcept { return !tie || tie->Alive(); }

void Resumption::Drop() noexcept {
  if (task) task->Abandon(coroutine);
}

}  // namespace engine::detail
