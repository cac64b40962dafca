#pragma once

#include <optional>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "ui/ui_root_type.h"

namespace ui {

class UiBackground;

// Marks one UI root (on its canvas object): where windows and pop-ups go, and the background
// copied behind windows that want one. Set up by the scene that holds it.
class UiRoot : public engine::Component {
 public:
  engine::Transform* windowsParent() const;  // nullptr when unset or gone
  engine::Transform* popUpsParent() const;
  void SetWindowsParent(engine::Transform* parent);
  void SetPopUpsParent(engine::Transform* parent);

  UiRootType type() const { return rootType; }
  void SetType(UiRootType value) { rootType = value; }

  // The background template: its root holds a UiBackground.
  const std::optional<engine::Template>& back() const { return backTemplate; }
  void SetBack(engine::Template recipe) { backTemplate = std::move(recipe); }

  // A copy of back() under `parent`, keeping its local placement. Without a back template, or
  // with one that makes no UiBackground, it throws std::logic_error naming the root.
  UiBackground& SpawnBackground(engine::Transform& parent) const;

 private:
  engine::Ref<engine::GameObject> windows;
  engine::Ref<engine::GameObject> popUps;
  UiRootType rootType = UiRootType::Local;
  std::optional<engine::Template> backTemplate;
};

}  // namespace ui
