/*
 * Moves the progress bar by tweening its fill amount. Display loops as a coroutine and re-aims the
 * bar through FillTo; the finish stops that loop and fills the bar, and the next level start runs
 * it again.
 */
#include "presentation/level_progress_display.h"

#include "engine/tween/tween_manager.h"
#include "race/path/level_roads.h"

namespace presentation {

engine::TweenHandle LevelProgressDisplay::fillTween;

void LevelProgressDisplay::OnStart() {
  StartCoroutine(Display());
  completing = levelCompleting->Connect(this, &LevelProgressDisplay::OnLevelCompleting);
  started = levelStarted->Connect(this, &LevelProgressDisplay::OnLevelStarted);
}

void LevelProgressDisplay::TryDisplayPercent(float percent) { FillTo(percent); }

engine::Routine LevelProgressDisplay::Display() {
  for (;;) {
    // No level yet, or a level without roads: the bar holds where it is.
    const race::LevelRoads* roads = levelViewProvider->Roads();
    // The length test also keeps the division off zero; 150 of 600 aims at 0.25.
    if (roads != nullptr && roads->totalLevelLength > 0) FillTo(roads->totalLevelProgress / roads->totalLevelLength);
    co_await engine::WaitForSeconds(kStepSeconds);
  }
}

void LevelProgressDisplay::OnLevelStarted() {
  // Ends the loop already running, so two never re-aim the bar together.
  StopAllCoroutines();
  StartCoroutine(Display());
}

void LevelProgressDisplay::OnLevelCompleting() {
  // A loop left running would soon aim the bar back at the measured share.
  StopAllCoroutines();
  fillTween.Kill();
  FillTo(1);
}

void LevelProgressDisplay::FillTo(float target) {
  if (!slicedFilledImage) return;
  engine::Ref<engine::ui::Image> image = slicedFilledImage;
  fillTween = engine::TweenManager::Of(world())
                  .To([image] { return image ? image->fillAmount() : 0.0f; },
                      [image](float amount) {
                        if (image) image->SetFillAmount(amount);
                      },
                      target, kStepSeconds)
                  .SetTarget(*this);
}

}  // namespace presentation
