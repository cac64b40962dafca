#pragma once

#include <memory>
#include <string>

#include "core/di/view.h"
#include "debug/runtime_options.h"
#include "debug/stack_layout.h"
#include "engine/resources/resources.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"

namespace debug {

// The open debug panel. When it starts it fills `content` with a section per template of the
// resource folder "DebugPanel", each under a header named after it (without "DebugComponent"),
// then, when there are options, the header "Runtime options" and the options section.
class DebugPanel : public di::View {
 public:
  static constexpr const char* kComponentsFolder = "DebugPanel";

  void Close();  // destroys the panel

  std::shared_ptr<const engine::Template> headerPrefab;
  engine::Ref<StackLayout> content;
  std::shared_ptr<const engine::Template> optionsPanel;

 protected:
  void OnStart() override;

 private:
  void AddHeader(const std::string& text);
  void AddSection(const engine::Template& section);
  // Stacks `item` below the items before it, and draws it under them: a section's drop-down list
  // then lies over the sections below it.
  void Place(engine::GameObject& item);

  di::Inject<IRuntimeOptions> runtimeOptions{this};
  di::Inject<engine::Resources> resources{this};
};

// The header of a debug component's section: its template's name without "DebugComponent".
std::string SectionTitle(const std::string& templateName);

}  // namespace debug
