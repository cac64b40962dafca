/*
 * Writes the prefix and the platform's version on the object's text once, in Awake; without a text
 * it only warns.
 */
#include "core/utils/version_indicator.h"

#include "core/utils/extensions.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace core {

void VersionIndicator::Awake() {
  if (auto* label = RequiredComponent<engine::ui::Text>(*this, "VersionIndicator", "text label to show the version on"))
    label->SetText(prefix + std::string(engine::Platform::Version()));
}

}  // namespace core
