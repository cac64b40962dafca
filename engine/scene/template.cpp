/*
 * Runs a template's builder to make an object tree, and keeps templates in a sorted map, where
 * pointers returned by Find stay valid as more are registered.
 */
#include "engine/scene/template.h"

#include <stdexcept>

#include "engine/scene/world.h"

namespace engine {

GameObject& Template::Instantiate(World& world, Transform* parent) const {
  // Built under the sleeping staging object, so nothing wakes before the tree is complete.
  GameObject& root = world.CreateInScene(templateName, world.persistentScene());
  root.transform().SetParent(&world.staging().transform(), false);
  build(root);
  if (parent) {
    root.transform().SetParent(parent, false);
    return root;
  }
  Scene* scene = world.scenes().targetScene();
  if (!scene) throw std::logic_error("No scene is loaded to hold the template '" + templateName + "'");
  root.transform().SetParent(nullptr, false);
  world.MoveToScene(root, *scene);
  return root;
}

void TemplateRegistry::Register(std::string path, Template recipe) {
  if (templates.contains(path)) throw std::invalid_argument("Template '" + path + "' is already registered");
  templates.emplace(std::move(path), std::move(recipe));
}

const Template* TemplateRegistry::Find(std::string_view path) const {
  const auto found = templates.find(path);
  return found == templates.end() ? nullptr : &found->second;
}

std::vector<std::string> TemplateRegistry::List(std::string_view folder) const {
  std::string prefix(folder);
  // The added '/' keeps "UI" from matching "UIExtra/Item"; an empty folder keeps an empty prefix
  // and so lists the paths without any '/'.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> paths;
  // Keys with the same prefix are neighbours in the map, so the walk stops at the first key
  // without it. For "UI", "UI/HomeWindow" is kept, while "UI/Shop/Item" has a further '/' and is
  // left out.
  for (auto it = templates.lower_bound(prefix); it != templates.end() && it->first.starts_with(prefix); ++it)
    if (it->first.find('/', prefix.size()) == std::string::npos) paths.push_back(it->first);
  return paths;
}

}  // namespace engine
