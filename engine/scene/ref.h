#pragma once

#include <type_traits>
#include <utility>

#include "engine/scene/object.h"

namespace engine {

// A weak handle to a game object or component: `if (ref)` tells whether it still exists. An
// object destroyed with Destroy stays alive until the end of the frame. Main thread only.
template <class T>
class Ref {
  static_assert(std::is_base_of_v<Object, T>, "Ref points at engine objects");

 public:
  Ref() = default;
  Ref(T* object) : token(object ? object->lifeToken() : nullptr) { Hold(); }  // NOLINT: implicit by design
  Ref(T& object) : Ref(&object) {}                                            // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT
  Ref(const Ref& other) : token(other.token) { Hold(); }
  Ref(Ref&& other) noexcept : token(std::exchange(other.token, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(token, other.token);
    return *this;
  }
  ~Ref() { Drop(); }

  T* Get() const { return token && token->target ? static_cast<T*>(token->target) : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { *this = Ref(); }

  // Two handles are equal when they were made from the same object, alive or not.
  bool operator==(const Ref& other) const { return token == other.token; }
  bool operator==(const T* object) const { return Get() == object; }

 private:
  void Hold() {
    if (token) ++token->holders;
  }
  void Drop() {
    if (token && --token->holders == 0) delete token;
  }

  detail::LifeToken* token = nullptr;
};

}  // namespace engine
