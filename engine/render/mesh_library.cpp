/*
 * Keeps meshes by name and checks each one on the way in, so a lookup needs no checks of its own.
 * Validation comes before the store, so a rejected mesh leaves the library as it was.
 */
#include "engine/render/mesh_library.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

void Check(const std::string& name, const MeshData* mesh) {
  if (name.empty()) throw std::invalid_argument("A mesh needs a name");
  if (mesh == nullptr) throw std::invalid_argument("The mesh \"" + name + "\" is null");
  if (mesh->normals.size() != mesh->positions.size())
    throw std::invalid_argument("The mesh \"" + name + "\" has not one normal per position");
  if (mesh->indices.size() % 3 != 0)
    throw std::invalid_argument("The mesh \"" + name + "\" has indices that are not whole triangles");
  // Indices are unsigned, so one comparison bounds them: with 4 positions, 3 passes and 4 throws.
  for (const auto index : mesh->indices)
    if (index >= mesh->positions.size())
      throw std::invalid_argument("The mesh \"" + name + "\" has an index past its positions");
}

}  // namespace

void MeshLibrary::Register(const std::string& name, std::shared_ptr<const MeshData> mesh) {
  Check(name, mesh.get());
  meshes[name] = std::move(mesh);
}

std::shared_ptr<const MeshData> MeshLibrary::Find(const std::string& name) const {
  const auto found = meshes.find(name);
  return found != meshes.end() ? found->second : nullptr;
}

}  // namespace engine
