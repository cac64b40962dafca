#include "content/hud.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "race/clock/count_down_view.h"
#include "race/clock/timer_view.h"

namespace content {
namespace {

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  return parent.world().Create(name, &parent.transform());
}

}  // namespace

void BuildHud(engine::GameObject& hud) {
  auto& timer = Child(hud, "Timer");
  auto& timeText = timer.AddComponent<engine::ui::Text>();
  timer.AddComponent<race::TimerView>().timeText = &timeText;

  auto& countDown = Child(hud, "CountDown");
  auto& countLabel = Child(countDown, "CountLabel").AddComponent<engine::ui::Text>();
  auto& nextCountLabel = Child(countDown, "NextCountLabel").AddComponent<engine::ui::Text>();
  auto& go = Child(countDown, "Go");
  auto& view = countDown.AddComponent<race::CountDownView>();
  view.countLabel = &countLabel;
  view.nextCountLabel = &nextCountLabel;
  view.go = &go;
}

}  // namespace content
