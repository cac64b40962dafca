#pragma once

#include <cstdint>
#include <memory>

namespace di {

// Names one listener of one signal, as AddListener returned it; 0 names none.
using ListenerToken = std::uint64_t;

namespace detail {
// Lets a scoped connection reach its signal for as long as the signal lives.
class SignalAnchor {
 public:
  virtual void Remove(ListenerToken token) = 0;

 protected:
  ~SignalAnchor() = default;
};
}  // namespace detail

// A listener that is removed when this goes away (or on Disconnect). Safe when the signal has
// gone first. Move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(std::weak_ptr<detail::SignalAnchor> signal, ListenerToken token)
      : signal(std::move(signal)), token(token) {}
  ScopedConnection(ScopedConnection&& other) noexcept;
  ScopedConnection& operator=(ScopedConnection&& other) noexcept;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect();

 private:
  std::weak_ptr<detail::SignalAnchor> signal;
  ListenerToken token = 0;
};

}  // namespace di
