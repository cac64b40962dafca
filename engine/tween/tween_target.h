#pragma once

#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace engine {

class Transform;

// What a tween belongs to, for killing all tweens of one thing at once. Any address can be a key;
// a scene object (a game object, a component, or a transform, which stands for its game object)
// also guards its tweens: once it is destroyed they never touch it again.
class TweenTarget {
 public:
  TweenTarget() = default;                          // no target
  TweenTarget(const void* key) : targetKey(key) {}  // NOLINT: implicit by design
  TweenTarget(const Object* object)  // NOLINT
      : targetKey(object), life(object), isGuarded(object != nullptr) {}
  TweenTarget(const Object& object) : TweenTarget(&object) {}           // NOLINT
  TweenTarget(const Transform* transform);                              // NOLINT
  TweenTarget(const Transform& transform) : TweenTarget(&transform) {}  // NOLINT

  const void* key() const { return targetKey; }
  // False once a guarding scene object is destroyed; always true for a plain key.
  bool alive() const { return !isGuarded || static_cast<bool>(life); }

 private:
  const void* targetKey = nullptr;
  Ref<const Object> life;
  bool isGuarded = false;
};

}  // namespace engine
