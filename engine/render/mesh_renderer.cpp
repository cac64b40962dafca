/*
 * Each setter takes its argument by value and moves it in, replacing what was held before.
 */
#include "engine/render/mesh_renderer.h"

#include <utility>

namespace engine {

void MeshRenderer::SetMesh(std::string name) { meshName = std::move(name); }

void MeshRenderer::SetOwnMesh(std::shared_ptr<const MeshData> mesh) { own = std::move(mesh); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) { shared = std::move(value); }

}  // namespace engine
