#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/component.h"

namespace engine {

// What the renderer draws for an object: a mesh at the object's transform, with a material that
// several renderers may share (change the material itself and all of them show it; give one
// renderer its own copy to change it alone). The mesh is the renderer's own (a road's surface,
// built for it) or else the one its name finds in the mesh library. Drawn while active and
// enabled; with no material the renderer uses its default.
class MeshRenderer : public Component {
 public:
  const std::string& mesh() const { return meshName; }
  void SetMesh(std::string name);
  // A mesh of this renderer's own, drawn in place of the named one; nullptr goes back to the name.
  const std::shared_ptr<const MeshData>& ownMesh() const { return own; }
  void SetOwnMesh(std::shared_ptr<const MeshData> mesh);
  const std::shared_ptr<Material>& material() const { return shared; }
  void SetMaterial(std::shared_ptr<Material> value);

 private:
  std::string meshName;
  std::shared_ptr<const MeshData> own;
  std::shared_ptr<Material> shared;
};

}  // namespace engine
