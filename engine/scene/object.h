#pragma once

#include <cstdint>

namespace engine {

class Object;

namespace detail {
// Shared between an object and the handles to it: cleared when the object is destroyed, freed
// when the last of them lets go. Main thread only, so the count is plain.
struct LifeToken {
  Object* target;
  std::uint32_t holders;
};
}  // namespace detail

// The base of everything a handle can point at (game objects and components).
class Object {
 public:
  Object() : token(new detail::LifeToken{this, 1}) {}
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  detail::LifeToken* lifeToken() const { return token; }

 private:
  detail::LifeToken* token;
};

inline Object::~Object() {
  token->target = nullptr;
  if (--token->holders == 0) delete token;
}

}  // namespace engine
