#pragma once

#include <string>

#include "core/async/coroutine_provider.h"
#include "core/di/command.h"
#include "engine/scene/world.h"

namespace flow {

// Unloads every loaded scene but "Loader" and "Splash", one after another, loads Scene()
// additively, checks every 0.1 s of game time until it has loaded and makes it the active scene.
// A blocking switch holds its command list until then.
class SwitchSceneCommand : public di::Command {
 public:
  void Execute() override;

 protected:
  virtual std::string Scene() const = 0;
  virtual bool BlockExecution() const { return true; }

 private:
  di::Inject<core::ICoroutineProvider> CoroutineProvider{this};
  di::Inject<engine::World> world{this};
};

class SwitchToGameCommand : public SwitchSceneCommand {
 protected:
  std::string Scene() const override;
};

class StartGameSceneLoadingCommand : public SwitchSceneCommand {
 protected:
  std::string Scene() const override;
  bool BlockExecution() const override { return false; }
};

// Unloads "Game" and finishes when it is gone.
class UnloadGameSceneCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<core::ICoroutineProvider> CoroutineProvider{this};
  di::Inject<engine::World> world{this};
};

// Finishes one frame later.
class WaitFrameCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<core::ICoroutineProvider> Coroutiner{this};
};

}  // namespace flow
