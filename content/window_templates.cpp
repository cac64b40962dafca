#include "content/window_templates.h"

#include <string>
#include <type_traits>
#include <utility>

#include "ads/fake/fake_ad_window.h"
#include "content/ui_parts.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "presentation/game_window.h"
#include "presentation/home_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "sounds/settings_toggles.h"
#include "ui/bump_cross_fader.h"
#include "wallet/coins.h"
#include "wallet/views/currency_indicator.h"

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

// The settings toggles in a row from the top right corner, the coins in the top left: a thumb's
// size apart from each other and from the play button.
constexpr engine::Vector2 kToggleSize{200, 200};
constexpr float kToggleGap = 30;
constexpr float kCornerInset = 40;
constexpr float kToggleFontSize = 40;
constexpr engine::Vector2 kCoinsSize{320, 110};
constexpr engine::Vector2 kCoinIconSize{90, 90};
// The home window's header, and the coins' panel: opaque, over the race's HUD and level badge behind.
constexpr float kHeaderHeight = 300;
constexpr engine::Color kHeaderColor{0.07f, 0.11f, 0.19f, 1};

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

// A toggle of one of the player's settings, `slot` places from the top right corner. The control
// shows "on" while the setting is off (a crossed-out speaker), as the toggles' default has it.
template <class Setting>
void SettingToggle(engine::GameObject& root, const char* name, int slot, std::string label) {
  const float x = -kCornerInset - static_cast<float>(slot) * (kToggleSize.x + kToggleGap);
  auto& object = UiObject(root, name, Placement{{1, 1}, {1, 1}, {1, 1}, {x, -kCornerInset}, kToggleSize}).gameObject();
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite("UI/Toggle");
  image.SetColor(kControlColor);
  // Its colour shows the setting: greyed while the toggle is on, which is the setting off.
  object.AddComponent<engine::ui::Toggle>().onValueChanged().Add([image = engine::Ref<engine::ui::Image>(&image)](bool on) {
    if (image) image->SetColor(on ? kControlOffColor : kControlColor);
  });
  object.AddComponent<Setting>();
  Label(object, "Label", Placement::Stretched(), std::move(label), kToggleFontSize).SetColor(engine::Color::White());
}

// The player's coins in the top left corner, counted up as they change.
void CoinsIndicator(engine::GameObject& root) {
  auto& panel = Decoration(root, "Coins", Placement{{0, 1}, {0, 1}, {0, 1}, {kCornerInset, -kCornerInset}, kCoinsSize},
                           kHeaderColor, "UI/CoinsPanel")
                    .gameObject();
  auto& indicator = panel.AddComponent<wallet::CurrencyIndicator>();
  indicator.currencyName = wallet::Coins::Instance().Name();
  indicator.icon = &Decoration(panel, "Icon", Placement{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, kCoinIconSize},
                               kCoinColor, "Coin");
  auto& counter = Label(panel, "Counter", Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-110, 0}}, "0", kBadgeFontSize);
  counter.SetColor(engine::Color::White());
  indicator.counter = &counter;
}

void BuildHomeWindow(engine::GameObject& root) {
  Fill(root);
  root.AddComponent<ui::BumpCrossFader>();
  auto& window = root.AddComponent<presentation::HomeWindow>();
  Title(root, "Vorpelquist");
  Decoration(root, "Header", Placement{{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kHeaderHeight}}, kHeaderColor);
  CoinsIndicator(root);
  SettingToggle<sounds::MusicToggle>(root, "Music", 2, "Music");
  SettingToggle<sounds::SoundToggle>(root, "Sound", 1, "Sound");
  SettingToggle<sounds::VibroToggle>(root, "Vibration", 0, "Vibrate");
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
  if constexpr (std::is_same_v<W, presentation::LevelCompletedWindow>) CoinsIndicator(root);
  window.continueButton = &BottomButton(root, "Continue", "Continue");
}

// The fake ad: an opaque screen naming its placement, a "Skip" in the top right corner that cancels
// it, and the count-down on a button at the bottom that closes it once the count-down is over.
constexpr engine::Color kFakeAdColor{0.16f, 0.10f, 0.24f, 1};
constexpr engine::Vector2 kSkipSize{240, 120};
constexpr engine::Vector2 kRewardNoteSize{960, 120};
constexpr float kRewardNoteFontSize = 56;

void BuildFakeAdWindow(engine::GameObject& root) {
  Fill(root);
  auto& window = root.AddComponent<ads::FakeAdWindow>();
  Decoration(root, "Backdrop", Placement::Stretched(), kFakeAdColor);
  window.placement = &Label(root, "Placement", Placement::OnEdge(1, kTitleTopInset, kTitleSize), "", kTitleFontSize);
  window.placement->SetColor(engine::Color::White());
  auto& rewardNote = Label(root, "RewardNote", Placement::Centred(kRewardNoteSize), "Watch to the end for the reward",
                           kRewardNoteFontSize);
  rewardNote.SetColor(engine::Color::White());
  window.enableWhenRewarded = &rewardNote.gameObject();
  const engine::Ref<ads::FakeAdWindow> ad(window);
  auto& close = BottomButton(root, "Timer", "");
  window.timer = close.gameObject().GetComponentInChildren<engine::ui::Text>(true);
  close.onClick().Add([ad] {
    if (ad) ad->TryClose();
  });
  ThumbButton(root, "Skip", Placement{{1, 1}, {1, 1}, {1, 1}, {-kCornerInset, -kCornerInset}, kSkipSize}, "Skip")
      .onClick()
      .Add([ad] {
        if (ad) ad->Cancel();
      });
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
  Register<ads::FakeAdWindow>(registry, BuildFakeAdWindow);
}

}  // namespace content
