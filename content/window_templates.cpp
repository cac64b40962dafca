#include "content/window_templates.h"

#include <string>
#include <utility>

#include "content/ui_parts.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/game_window.h"
#include "presentation/home_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "ui/bump_cross_fader.h"

namespace content {
namespace {

// Canvas units from the safe area's bottom edge to the bottom of a window's button: low enough to
// stay below where the steering finger rests (30% up the screen), high enough for a thumb.
constexpr float kButtonBottomInset = 160;
constexpr float kTitleTopInset = 360;
constexpr float kTitleFontSize = 110;
constexpr engine::Vector2 kTitleSize{960, 200};
constexpr engine::Vector2 kLevelBadgeSize{200, 110};
constexpr float kBadgeInset = 40;
constexpr float kBadgeFontSize = 72;

// The window's root fills the windows' parent.
void Fill(engine::GameObject& root) {
  auto& rect = root.AddComponent<engine::ui::RectTransform>();
  rect.Stretch();
}

void Title(engine::GameObject& root, std::string text) {
  Label(root, "Title", Placement::OnEdge(1, kTitleTopInset, kTitleSize), std::move(text), kTitleFontSize)
      .SetColor(engine::Color::White());
}

engine::ui::Button& BottomButton(engine::GameObject& root, const char* name, std::string label) {
  return ThumbButton(root, name, Placement::OnEdge(0, kButtonBottomInset, kThumbButtonSize), std::move(label));
}

void BuildHomeWindow(engine::GameObject& root) {
  Fill(root);
  root.AddComponent<ui::BumpCrossFader>();
  auto& window = root.AddComponent<presentation::HomeWindow>();
  Title(root, "Vorpelquist");
  BottomButton(root, "Play", "Play").onClick().Add([window = engine::Ref<presentation::HomeWindow>(window)] {
    if (window) window->Play();
  });
}

void BuildGameWindow(engine::GameObject& root) {
  Fill(root);
  auto& window = root.AddComponent<presentation::GameWindow>();
  // Top left, clear of the progress bar and the timer; only decoration, so it never takes a
  // finger from the steering.
  auto& badge = Decoration(root, "LevelBadge",
                           Placement{{0, 1}, {0, 1}, {0, 1}, {kBadgeInset, -kBadgeInset}, kLevelBadgeSize},
                           engine::Color(0, 0, 0, 0.4f), "UI/LevelBadge")
                    .gameObject();
  window.levelNumber = &Label(badge, "LevelNumber", Placement::Stretched(), "", kBadgeFontSize);
  window.levelNumber->SetColor(engine::Color::White());
}

template <class W>
void BuildLevelEndWindow(engine::GameObject& root, std::string title) {
  Fill(root);
  root.AddComponent<ui::BumpCrossFader>();
  auto& window = root.AddComponent<W>();
  Decoration(root, "Shade", Placement::Stretched(), engine::Color(0, 0, 0, 0.5f));
  Title(root, std::move(title));
  window.continueButton = &BottomButton(root, "Continue", "Continue");
}

// The template of window class W at "UI/" + its name, its root named after the class, as the UI
// builder looks it up.
template <class W>
void Register(engine::TemplateRegistry& registry, engine::Template::Builder build) {
  const std::string name(W::kName);
  registry.Register("UI/" + name, engine::Template(name, std::move(build)));
}

}  // namespace

void RegisterWindowTemplates(engine::TemplateRegistry& registry) {
  Register<presentation::HomeWindow>(registry, BuildHomeWindow);
  Register<presentation::GameWindow>(registry, BuildGameWindow);
  Register<presentation::LevelCompletedWindow>(registry, [](engine::GameObject& root) {
    BuildLevelEndWindow<presentation::LevelCompletedWindow>(root, "Level complete");
  });
  Register<presentation::LevelFailedWindow>(registry, [](engine::GameObject& root) {
    BuildLevelEndWindow<presentation::LevelFailedWindow>(root, "Level failed");
  });
}

}  // namespace content
