#pragma once

namespace engine {

// An engine subsystem kept once per world (the physics world): made from the World on first
// use by World::service, destroyed with the world after every object.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

namespace detail {
template <class T>
inline constexpr char kServiceKey = 0;  // its address tells the service types apart
}  // namespace detail

}  // namespace engine
