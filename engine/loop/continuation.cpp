#include "engine/loop/continuation.h"

#include "engine/loop/resumption.h"

namespace engine {

Continuation::Continuation(std::coroutine_handle<> coroutine, detail::TaskCore* task)
    : resumption(std::make_shared<detail::Resumption>(coroutine, task)) {}

std::coroutine_handle<> Continuation::Take() const noexcept {
  if (!resumption || !resumption->Claim()) return std::noop_coroutine();
  if (!resumption->OwnerAlive()) {
    resumption->Drop();
    return std::noop_coroutine();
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
