/*
 * Shows and hides the timer's object on the level signals and rewrites its text while time is
 * counted.
 */
#include "race/clock/timer_view.h"

#include "engine/scene/game_object.h"
#include "race/clock/timer_text.h"

namespace race {

void TimerView::OnStart() {
  started = levelStarted->Connect(this, &TimerView::ShowTimer);
  ended = levelEnded->Connect(this, &TimerView::HideTimer);
  // Fills the text at once, since Update writes nothing until counting begins.
  WriteText();
}

void TimerView::Update() {
  if (timer && timer->IsCountingTime()) WriteText();  // not injected: the view never started
}

void TimerView::SetVisibility(bool visible) { gameObject().SetActive(visible); }

void TimerView::WriteText() {
  if (timeText) timeText->SetText(TimerText(timer->Seconds()));
}

}  // namespace race
