#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// What the renderer draws for an object: the named mesh at the object's transform, with a
// material that several renderers may share (change the material itself and all of them show
// it; give one renderer its own copy to change it alone). Drawn while active and enabled; with
// no material the renderer uses its default.
class MeshRenderer : public Component {
 public:
  const std::string& mesh() const { return meshName; }
  void SetMesh(std::string name);
  const std::shared_ptr<Material>& material() const { return shared; }
  void SetMaterial(std::shared_ptr<Material> value);

 private:
  std::string meshName;
  std::shared_ptr<Material> shared;
};

}  // namespace engine
