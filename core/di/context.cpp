/*
 * Keeps one process-wide table from each world to the context that serves it, written on attaching
 * and cleared on destruction.
 */
#include "core/di/context.h"

#include <map>

namespace di {
namespace {

std::map<const engine::World*, Context*>& Attachments() {
  static std::map<const engine::World*, Context*> attachments;
  return attachments;
}

}  // namespace

Context::Context(std::shared_ptr<CrossContextBindings> cross) : injection(std::move(cross)) {}

Context::~Context() {
  // When another context has since attached to the same world, the entry is no longer this one's
  // and must stay.
  if (attached && Of(*attached) == this) Attachments().erase(attached);
}

void Context::AttachTo(engine::World& world) {
  if (attached && Of(*attached) == this) Attachments().erase(attached);
  attached = &world;
  Attachments()[&world] = this;
}

Context* Context::Of(const engine::World& world) {
  const auto found = Attachments().find(&world);
  return found == Attachments().end() ? nullptr : found->second;
}

}  // namespace di
