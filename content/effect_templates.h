#pragma once

#include "engine/scene/template.h"

namespace content {

// Registers the one-shot effects copied where something happens: "Effects/Dust", the puff of a
// rider landing on a road, which destroys itself once its last particle is gone.
void RegisterEffectTemplates(engine::TemplateRegistry& registry);

}  // namespace content
