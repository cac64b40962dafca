/*
 * Describes a short particle burst in code and registers it as a template to be copied.
 */
#include "content/effect_templates.h"

#include "engine/anim/particle_effect.h"
#include "engine/scene/game_object.h"

namespace content {

void RegisterEffectTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Effects/Dust", engine::Template("Dust", [](engine::GameObject& root) {
                      auto& puff = root.AddComponent<engine::ParticleEffect>();
                      puff.SetLooping(false);
                      puff.SetDurationSeconds(0.15f);
                      puff.SetRateOverTime(120);
                      puff.SetStartLifetimeSeconds(0.6f);
                      // Room to spare: 120 a second for 0.15 seconds emits about 18. The last ones
                      // fade 0.6 seconds later, some 0.75 after the start.
                      puff.SetMaxParticles(30);
                      puff.SetStopAction(engine::ParticleStopAction::Destroy);
                    }));
}

}  // namespace content
