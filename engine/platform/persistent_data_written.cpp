/*
 * Ties each registration in one process-wide listener list to an object's lifetime.
 */
#include "engine/platform/persistent_data_written.h"

#include <utility>

namespace engine {
namespace {

ListenerList<>& Listeners() {
  // Built on first use, so it is ready even for a listener constructed during static
  // initialization.
  static ListenerList<> listeners;
  return listeners;
}

}  // namespace

PersistentDataWriteListener::PersistentDataWriteListener(std::function<void()> onWritten)
    : id(Listeners().Add(std::move(onWritten))) {}

PersistentDataWriteListener::~PersistentDataWriteListener() { Listeners().Remove(id); }

void PersistentDataWriteListener::NotifyWritten() { Listeners().Deliver(); }

}  // namespace engine
