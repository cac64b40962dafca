/*
 * Adds up counts kept per key and shows the sum on a badge that pops in when it leaves zero and
 * shrinks away when it returns there. `shown` holds the state being animated to, and Set starts a
 * motion only when that state changes.
 */
#include "ui/notification_icon.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

namespace ui {
namespace {

constexpr float kPopSeconds = 0.2f;

}  // namespace

// A badge laid out inactive awakes only once shown, so what it takes is also taken on first use.
void NotificationIcon::Awake() { Prepare(); }

void NotificationIcon::Prepare() {
  // `activeSelf` is read just once, because Hide leaves the object active at scale zero and a
  // second reading would take it for shown.
  if (prepared) return;
  prepared = true;
  shown = gameObject().activeSelf();
  text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void NotificationIcon::OnDestroy() { engine::TweenManager::Of(world()).KillTweensOf(transform()); }

void NotificationIcon::Set(const std::string& key, int count) {
  Prepare();
  // A key's new count replaces its old one: with a = 2 and b = 3 the sum is 5, and setting a to 0
  // makes it 3.
  std::erase_if(values, [&key](const auto& entry) { return entry.first == key; });
  values.emplace_back(key, count);
  value = 0;
  for (const auto& [_, each] : values) value += each;
  SetVisibleTo(value != 0, std::to_string(value));
}

void NotificationIcon::QuickHide() {
  Prepare();
  gameObject().SetActive(false);
  shown = false;
}

void NotificationIcon::SetVisibleTo(bool visible, const std::string& label) {
  if (visible != shown) {
    if (visible)
      Show(label);
    else
      Hide();
  } else if (text && text->text() != label) {
    text->SetText(label);
  }
}

void NotificationIcon::Show(const std::string& label) {
  shown = true;
  if (text) text->SetText(label);
  gameObject().SetActive(true);
  auto& tweens = engine::TweenManager::Of(world());
  // A shrink still running would otherwise fight the pop over the same scale.
  tweens.KillTweensOf(transform());
  transform().SetLocalScale(engine::Vector3::Zero());
  tweens.Scale(transform(), engine::Vector3::One(), kPopSeconds).SetEase(engine::Ease::OutBack);
}

void NotificationIcon::Hide() {
  shown = false;
  auto& tweens = engine::TweenManager::Of(world());
  tweens.KillTweensOf(transform());
  transform().SetLocalScale(engine::Vector3::One());
  tweens.Scale(transform(), engine::Vector3::Zero(), kPopSeconds);
}

}  // namespace ui
