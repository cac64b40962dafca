/*
 * Moves a listener's registration between connections and ends it, leaving the moved-from
 * connection with nothing to remove.
 */
#include "core/di/scoped_connection.h"

#include <utility>

namespace di {

ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept
    : signal(std::move(other.signal)), token(std::exchange(other.token, 0)) {}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
  if (this != &other) {
    Disconnect();
    signal = std::move(other.signal);
    token = std::exchange(other.token, 0);
  }
  return *this;
}

void ScopedConnection::Disconnect() {
  // Zeroing the token first means a repeated or re-entrant Disconnect removes nothing.
  const ListenerToken removed = std::exchange(token, 0);
  if (auto anchor = signal.lock(); anchor && removed != 0) anchor->Remove(removed);
  signal.reset();
}

}  // namespace di
