#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/mesh_data.h"

namespace engine {

// The meshes mesh renderers name ("TrafficLightsLamp"), built once by the content and shared by
// every renderer that names them.
class MeshLibrary {
 public:
  // Replaces a mesh registered under the same name; throws std::invalid_argument for an empty
  // name, a null mesh or one whose normals or indices do not match its positions.
  void Register(const std::string& name, std::shared_ptr<const MeshData> mesh);
  // nullptr when no mesh has that name.
  std::shared_ptr<const MeshData> Find(const std::string& name) const;
  std::size_t size() const { return meshes.size(); }

 private:
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes;
};

}  // namespace engine
