/*
 * Draws one frame of a world in two steps. Gather walks the active objects and hands meshes to the
 * mesh pass and trails and particles to the effect geometry; Draw then sets the GL state and runs
 * the passes. Opaque meshes go first, the sky fills the pixels they left, and the effects come
 * last. The passes share one camera view and one copy of the settings, adjusted to the quality
 * level.
 */
#include "engine/render/gl/scene_renderer.h"

#include <string>
#include <unordered_set>

#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/render/gl/active_object_walk.h"
#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/effect_pass.h"
#include "engine/render/gl/gpu_mesh_cache.h"
#include "engine/render/gl/mesh_pass.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Lives as long as the program because the mesh pass keeps a pointer to the material until it
// draws.
const Material kDefaultMaterial{"Default", Color::White(), Color::Black()};

// Beyond any distance a camera sees, yet small enough that the shader's fog sum stays finite.
constexpr float kNoFogMetres = 1e30f;

// The look drawn at `quality`: without fog, a fog that starts beyond any distance.
SceneRenderSettings AtQuality(const SceneRenderSettings& look, const QualityLevel& quality) {
  SceneRenderSettings drawn = look;
  // Only the copy changes, so the caller's fog distances return when the quality level allows fog
  // again.
  if (!quality.fog) drawn.fogStartMetres = drawn.fogEndMetres = kNoFogMetres;
  return drawn;
}

}  // namespace

struct SceneRenderer::Passes {
  explicit Passes(GlProfile profile) : meshes(profile), sky(profile), effects(profile) {}

  GpuMeshCache cache;
  MeshPass meshes;
  SkyPass sky;
  EffectPass effects;
  ActiveObjectWalk walk;
  std::unordered_set<std::string> missingMeshes;  // names already warned about
};

SceneRenderer::SceneRenderer(GlProfile profile, const MeshLibrary& library)
    : library(library), passes(std::make_unique<Passes>(profile)) {}

// Defined here, where Passes is complete, because unique_ptr needs the full type to delete it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Gather(World& world, const CameraMatrices& camera, const SceneRenderSettings& drawn,
                           bool particles) {
  // Read once, so all trails and particles of the frame are placed at the same moment.
  const double now = world.time().timeAsDouble();
  EffectGeometry& effects = passes->effects.geometry();
  effects.Clear();
  passes->walk.Run(world, [&](GameObject& object) {
    for (const auto& part : object.components()) {
      Component* component = part.get();
      if (!component->isActiveAndEnabled()) continue;
      if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component)) {
        const std::shared_ptr<const MeshData>& own = renderer->ownMesh();
        // A renderer's own mesh wins over the library's mesh of the same name, and the name is
        // then never looked up.
        const std::shared_ptr<const MeshData> mesh = own ? own : library.Find(renderer->mesh());
        if (!mesh) {
          // One warning per name for this renderer's lifetime: ten objects lacking the same mesh
          // log one line, naming the first.
          if (!passes->missingMeshes.contains(renderer->mesh())) {
            passes->missingMeshes.insert(renderer->mesh());
            Log::Warning("MeshRenderer on {0}: no mesh named \"{1}\"", object.name(), renderer->mesh());
          }
          continue;
        }
        const Material& material = renderer->material() ? *renderer->material() : kDefaultMaterial;
        // The mesh pass stores the entry's address until it draws. Later Get calls may add
        // entries, but an unordered_map keeps its elements in place when it grows. Visibility is
        // tested only in the pass, so a mesh out of view is uploaded too.
        passes->meshes.Add(material, passes->cache.Get(mesh, object.name()), object.transform().localToWorldMatrix());
      } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component)) {
        // Trails do not depend on `particles`, unlike the effects below.
        effects.AddTrail(*trail, now, camera);
      } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component); effect && particles) {
        effects.AddParticles(*effect, now, camera, drawn);
      }
    }
    return true;
  });
}

void SceneRenderer::Draw(World& world, const Camera& camera, int widthPx, int heightPx) {
  // Cleared before the size check, so a frame with no area reports zeros rather than the previous
  // frame's numbers.
  last = {};
  if (widthPx <= 0 || heightPx <= 0) return;
  // Goes before Gather, while the mesh pass holds no pointers to entries; dropping one afterwards
  // could leave it a dangling pointer.
  passes->cache.DropUnused();
  passes->cache.ResetUploads();
  const CameraMatrices view = CameraMatrices::Of(camera, widthPx, heightPx);
  const QualityLevel& quality = QualityOf(world);
  const SceneRenderSettings drawn = AtQuality(look, quality);
  Gather(world, view, drawn, quality.particles);

  glViewport(0, 0, widthPx, heightPx);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // the sky, at the far depth, fills what the meshes left
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // fronts are wound clockwise, and the projection keeps them so
  // glClear obeys the depth mask, so depth writes must already be on here.
  glClear(GL_DEPTH_BUFFER_BIT);
  passes->meshes.Draw(view, drawn, last);
  passes->sky.Draw(view, drawn);
  // The sky pass is not given the stats, so its draw is counted here.
  ++last.drawCalls;
  last.triangles += 1;
  passes->effects.Draw(view, drawn, last);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  // Uploads happen during Gather, so the count is complete by now.
  last.meshUploads = passes->cache.uploads();
  last.gpuMeshes = static_cast<int>(passes->cache.size());
}

}  // namespace engine
