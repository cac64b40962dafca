#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// A named builder of an object tree. Building makes a fresh root object named after the
// template, lets the builder fill it in while it is asleep, then places it under `parent` keeping
// the local placement the builder gave it; Awake and OnEnable run once the whole tree exists.
// A builder that deactivates the root makes an inactive object.
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template(std::string name, Builder builder) : templateName(std::move(name)), build(std::move(builder)) {}

  const std::string& name() const { return templateName; }
  // Without a parent the root goes to the world's target scene.
  GameObject& Instantiate(World& world, Transform* parent = nullptr) const;

 private:
  std::string templateName;
  Builder build;
};

// Code-built templates by resource path ("UI/HomeWindow", "Riders/Player").
class TemplateRegistry {
 public:
  // Registering a path twice is a programming fault (std::invalid_argument naming the path).
  void Register(std::string path, Template recipe);
  const Template* Find(std::string_view path) const;  // nullptr when none is registered
  std::vector<std::string> List(std::string_view folder) const;  // paths directly under it, by name

 private:
  std::map<std::string, Template, std::less<>> templates;
};

}  // namespace engine
