/*
 * Keys a transform by its game object, so both name the same tweens.
 */
#include "engine/tween/tween_target.h"

#include "engine/scene/game_object.h"

namespace engine {

TweenTarget::TweenTarget(const Transform* transform)
    : TweenTarget(transform ? static_cast<const Object*>(&transform->gameObject()) : nullptr) {}

}  // namespace engine
