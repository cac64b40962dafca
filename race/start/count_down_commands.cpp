/*
 * Runs the start's two count-downs as commands that stay retained until a WhileAlive callback
 * releases them.
 */
#include "race/start/count_down_commands.h"

#include "engine/log/log.h"
#include "race/clock/traffic_lights_count_down.h"
#include "race/start/start_level.h"
#include "race/start/while_alive.h"

namespace race {

void LightCountDownCommand::Execute() {
  VorpelquistLevel* level = CurrentLevel(*levelViewProvider, "LightCountDownCommand");
  if (!level) return;
  if (!level->trafficLightsCountDown) {
    engine::Log::Error("LightCountDownCommand finds no traffic lights in the level and finishes without them");
    return;
  }
  // Retained before the count-down begins, so the callback has a retained command to release
  // however soon it comes.
  Retain();
  level->trafficLightsCountDown->CountDown(WhileAlive(*this, [](LightCountDownCommand& command) { command.Release(); }));
}

void CountDownCommand::Execute() {
  if (!CurrentLevel(*levelViewProvider, "CountDownCommand")) return;
  Retain();
  countDownView->CountDown(WhileAlive(*this, [](CountDownCommand& command) { command.StartRace(); }));
}

void CountDownCommand::StartRace() {
  timer->Init();
  // Looked up again because the level Execute saw may have gone during the count-down; Release
  // follows either way.
  if (VorpelquistLevel* level = CurrentLevel(*levelViewProvider, "CountDownCommand")) level->StartRide();
  Release();
}

}  // namespace race
