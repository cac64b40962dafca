#include "engine/render/mesh_renderer.h"

#include <utility>

namespace engine {

void MeshRenderer::SetMesh(std::string name) { meshName = std::move(name); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) { shared = std::move(value); }

}  // namespace engine
