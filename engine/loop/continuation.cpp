/*
 * A claim on the shared Resumption settles which copy of a Continuation may resume, destroy or
 * release the coroutine; copies that come later do nothing.
 */
#include "engine/loop/continuation.h"

#include "engine/loop/resumption.h"

namespace engine {

Continuation::Continuation(coro::coroutine_handle<> coroutine, detail::TaskCore* task)
    : resumption(std::make_shared<detail::Resumption>(coroutine, task)) {}

coro::coroutine_handle<> Continuation::Take() const noexcept {
  if (!resumption || !resumption->Claim()) return coro::noop_coroutine();
  // Checked after the claim, so no other copy can resume the coroutine while it is dropped.
  if (!resumption->OwnerAlive()) {
    resumption->Drop();
    return coro::noop_coroutine();
  }
  return resumption->coroutine;
}

void Continuation::Abandon() noexcept {
  if (resumption && resumption->Claim()) resumption->Drop();
  resumption.reset();
}

void Continuation::Dismiss() noexcept {
  if (resumption) resumption->Claim();
  resumption.reset();
}

}  // namespace engine
