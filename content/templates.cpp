/*
 * Fills the template registry in a fixed order, with the riders last since they alone depend on a
 * record and on an earlier template. A missing record ends the work early with an error in the
 * log.
 */
#include "content/templates.h"

#include <nlohmann/json.hpp>

#include "content/debug_templates.h"
#include "content/effect_templates.h"
#include "content/rider_templates.h"
#include "content/rider_tuning.h"
#include "content/window_templates.h"
#include "engine/resources/records.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace content {

void RegisterTemplates(engine::Resources& resources) {
  RegisterEffectTemplates(resources.templates());  // first: the riders copy the dust
  RegisterWindowTemplates(resources.templates());
  RegisterDebugTemplates(resources.templates());
  const auto tuning = engine::LoadRecord<RiderTuningData>(resources, "Settings/RiderTuningData");
  if (!tuning) {
    engine::Log::Error("The riders' settings Settings/RiderTuningData are missing from {0}: no rider can be made",
                       resources.Root().string());
    // The effects, windows and debug templates registered above stay usable.
    return;
  }
  RegisterRiderTemplates(resources.templates(), *tuning);
}

}  // namespace content
