/*
 * Turns scene loading and frame waits into commands. Each Execute starts a coroutine; a command
 * that must hold its list retains itself first and passes a shared pointer to itself, which keeps
 * it alive until the routine calls Release.
 */
#include "flow/scene_commands.h"

#include <memory>
#include <vector>

#include "flow/scenes.h"

namespace flow {
namespace {

// The routine holds what it needs by value: a non-blocking command is gone long before it ends.
engine::Routine SwitchTo(engine::World& world, std::string scene, std::shared_ptr<di::Command> toRelease) {
  auto& scenes = world.scenes();
  // Collected up front because unloading changes the scene count and indices. With Loader, Splash
  // and Game loaded, only Game is unloaded.
  std::vector<engine::Scene*> loaded;
  for (int i = 0; i < scenes.sceneCount(); ++i) loaded.push_back(&scenes.GetSceneAt(i));
  for (auto* old : loaded) {
    if (old->name() == Scenes::Loader || old->name() == Scenes::Splash || !old->isLoaded()) continue;
    co_await engine::WaitFor(scenes.UnloadSceneAsync(old->name()));
  }
  // Starts only after the old scenes are gone, so a Game being replaced is not the one found by
  // name below.
  auto load = scenes.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  while (!load->isDone()) co_await engine::WaitForSeconds(0.1);
  if (auto* loadedScene = scenes.GetSceneByName(scene)) scenes.SetActiveScene(*loadedScene);
  if (toRelease) toRelease->Release();
}

engine::Routine UnloadGame(engine::World& world, std::shared_ptr<di::Command> toRelease) {
  co_await engine::WaitFor(world.scenes().UnloadSceneAsync(Scenes::Game));
  toRelease->Release();
}

engine::Routine WaitOneFrame(std::shared_ptr<di::Command> toRelease) {
  co_await engine::NextFrame();
  toRelease->Release();
}

}  // namespace

void SwitchSceneCommand::Execute() {
  // Stays null for a non-blocking switch, which tells the routine there is nothing to release.
  std::shared_ptr<di::Command> self;
  if (BlockExecution()) {
    Retain();
    self = shared_from_this();
  }
  CoroutineProvider->StartCoroutine(SwitchTo(*world, Scene(), std::move(self)));
}

std::string SwitchToGameCommand::Scene() const { return Scenes::Game; }

std::string StartGameSceneLoadingCommand::Scene() const { return Scenes::Game; }

void UnloadGameSceneCommand::Execute() {
  Retain();
  CoroutineProvider->StartCoroutine(UnloadGame(*world, shared_from_this()));
}

void WaitFrameCommand::Execute() {
  Retain();
  Coroutiner->StartCoroutine(WaitOneFrame(shared_from_this()));
}

}  // namespace flow
