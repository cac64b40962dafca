/*
 * Activates the game scene and announces it, and holds back actions until the game has started,
 * with a reload putting the awaiter back to waiting.
 */
#include "flow/game_scene_checker.h"

#include "core/async/execute_in_next_frame.h"
#include "engine/scene/world.h"
#include "flow/scenes.h"

namespace flow {

void GameSceneChecker::OnStart() {
  auto& scenes = world().scenes();
  if (auto* game = scenes.GetSceneByName(Scenes::Game)) scenes.SetActiveScene(*game);
  core::ExecuteInNextFrame(*this, [signal = gameSceneLoaded.shared()] { signal->Dispatch(); });
}

void GameStartedAwaiter::PostConstruct() {
  started = gameStartedSignal->Connect(this, &GameStartedAwaiter::Started);
  reloading = gameIsReloading->Connect(this, &GameStartedAwaiter::Reset);
}

void GameStartedAwaiter::Started() {
  gameStarted = true;
  // Moved out first, so an action that calls OnGameStarted or Reset cannot disturb the loop; with
  // the flag already set, a nested action runs at once.
  auto kept = std::move(actions);
  actions.clear();
  for (auto& action : kept) action();
}

void GameStartedAwaiter::OnGameStarted(std::function<void()> action) {
  if (gameStarted)
    action();
  else
    actions.push_back(std::move(action));
}

void GameStartedAwaiter::Reset() {
  gameStarted = false;
  actions.clear();
}

}  // namespace flow
