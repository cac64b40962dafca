#include "core/utils/version_indicator.h"

#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace core {

void VersionIndicator::Awake() {
  auto* label = GetComponent<engine::ui::Text>();
  if (!label) {
    engine::Log::Warning("VersionIndicator on " + gameObject().name() + " has no text label to show the version on");
    return;
  }
  label->SetText(prefix + std::string(engine::Platform::Version()));
}

}  // namespace core
