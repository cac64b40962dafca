/*
 * Brings a race level up in stages. The start only queues SetUp, which makes the player's rider,
 * totals the roads and shows one environment. PrepareCharactersViews then rebuilds the rider list,
 * adds the bots and places the riders, and StartRide lets them change state. It has to follow
 * SetUp, or the list lacks the player.
 */
#include "race/level/vorpelquist_level.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace race {

void VorpelquistLevel::OnStart() {
  // Later in this frame, once every component of the area has had its start.
  world().loop().mainThreadQueue().Post([level = engine::Ref<VorpelquistLevel>(*this)] {
    // The queued task holds a Ref, not a bare pointer, so a level destroyed before the queue runs
    // is skipped.
    if (level) level->SetUp();
  });
}

void VorpelquistLevel::SetUp() {
  if (playerSpawner)
    player = playerSpawner->Spawn();
  else
    engine::Log::Error("The level '{0}' has no player spawner", gameObject().name());
  CalculateTotalLength();
  SelectCurrentEnvironment();
}

void VorpelquistLevel::CalculateTotalLength() {
  engine::Log::Info("<color=green> Total Level Percents recalculated to </color>{0}", levelRoads.CalculateTotalLength());
}

// With 3 environments, level 7 shows number 1. Level -1 leaves a remainder of -1, and adding 3
// before the second modulo makes it 2.
void VorpelquistLevel::SelectCurrentEnvironment() {
  const int count = static_cast<int>(environments.size());
  if (count == 0) return;
  // The level number may be below 0 in a hostile save; the shown one stays in range.
  const int shown = (levelProvider->CurrentLevelNumber() % count + count) % count;
  for (int i = 0; i < count; ++i)
    if (environments[i]) environments[i]->SetActive(i == shown);
}

CharacterController* VorpelquistLevel::Player() const { return player.Get(); }

std::vector<CharacterController*> VorpelquistLevel::Characters() const {
  std::vector<CharacterController*> riders;
  for (const auto& rider : characterControllers)
    if (rider) riders.push_back(rider.Get());
  return riders;
}

void VorpelquistLevel::PrepareCharactersViews() {
  characterControllers.clear();
  if (player) {
    player->Init(characterManager->Player());
    characterControllers.emplace_back(player);
  }
  // The player takes one place: an amount of 4 with 5 spawners gives 3 bots, an amount of 0 is
  // clamped from -1 to 0, and the number of spawners is the upper limit.
  const int bots = std::clamp(characterManager->CharacterAmount() - 1, 0, static_cast<int>(botSpawners.size()));
  for (int i = 0; i < bots; ++i)
    if (botSpawners[i])
      if (CharacterController* bot = botSpawners[i]->Spawn()) characterControllers.emplace_back(*bot);
  for (CharacterController* rider : Characters()) rider->SetOnFirstRoad();
}

void VorpelquistLevel::StartRide() {
  for (CharacterController* rider : Characters()) rider->SetCanChangeState(true);
}

}  // namespace race
