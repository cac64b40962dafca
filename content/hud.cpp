/*
 * Builds the race overlay's widgets as children of the object it is given and joins them to the
 * components that drive them. Each component sits on its own part and holds plain pointers to the
 * labels and images it works on, which live on that part or below it. The texts start empty and
 * the bar starts at zero, as the values to show are left to the components.
 */
#include "content/hud.h"

#include "content/ui_parts.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/level_progress_display.h"
#include "race/clock/count_down_view.h"
#include "race/clock/timer_view.h"

namespace content {
namespace {

constexpr engine::Vector2 kBarSize{560, 36};  // canvas units; clear of the game window's level badge
constexpr float kBarTopInset = 40;
constexpr float kTimerTopInset = 110;
constexpr float kTimerFontSize = 64;
constexpr float kCountFontSize = 220;
constexpr engine::Vector2 kCountSize{560, 300};  // the start graphic in the screen's middle

void BuildProgressBar(engine::GameObject& hud) {
  auto& bar = UiObject(hud, "ProgressBar", Placement::OnEdge(1, kBarTopInset, kBarSize)).gameObject();
  Decoration(bar, "Track", Placement::Stretched(), engine::Color(1, 1, 1, 0.35f), "UI/ProgressTrack");
  auto& fill = Decoration(bar, "Fill", Placement::Stretched(), engine::Color(1, 0.78f, 0.2f, 1), "UI/ProgressFill");
  // A filled image shows only a share of itself, here from its start side across, so an amount of
  // 0 leaves the bare track until the display sets another.
  fill.SetType(engine::ui::ImageType::Filled);
  fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::ui::FillOrigin::Start);
  fill.SetFillAmount(0);
  bar.AddComponent<presentation::LevelProgressDisplay>().slicedFilledImage = &fill;
}

}  // namespace

void BuildHud(engine::GameObject& hud) {
  BuildProgressBar(hud);

  auto& timeText = Label(hud, "Timer", Placement::OnEdge(1, kTimerTopInset, {360, 90}), "", kTimerFontSize);
  timeText.gameObject().AddComponent<race::TimerView>().timeText = &timeText;

  // Built inactive, so that the view wakes with its parts in place and hides them until it counts.
  auto& countDown = UiObject(hud, "CountDown", Placement::Centred(kCountSize)).gameObject();
  countDown.SetActive(false);
  auto& countLabel = Label(countDown, "CountLabel", Placement::Stretched(), "", kCountFontSize);
  // Both labels stretch over the same rectangle, so two counts can be shown in one place at once.
  auto& nextCountLabel = Label(countDown, "NextCountLabel", Placement::Stretched(), "", kCountFontSize);
  auto& go = Decoration(countDown, "Go", Placement::Stretched(), engine::Color::White(), "UI/Go").gameObject();
  auto& view = countDown.AddComponent<race::CountDownView>();
  view.countLabel = &countLabel;
  view.nextCountLabel = &nextCountLabel;
  view.go = &go;
  // This has to stay after the three pointers are set, or the view would wake without its parts.
  countDown.SetActive(true);
}

}  // namespace content
