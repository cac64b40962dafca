#pragma once

#include "core/di/scoped_connection.h"
#include "core/di/view.h"
#include "flow/flow_signals.h"

namespace flow {

// In the game scene: once injected, makes "Game" the active scene and a frame later announces
// GameSceneLoaded.
class GameSceneChecker : public di::View {
 protected:
  void OnStart() override;

 private:
  di::Inject<GameSceneLoaded> gameSceneLoaded{this};
};

// Defers actions until the game has started.
class GameStartedAwaiter : public di::Injectable {
 public:
  void PostConstruct() override;
  // Runs `action` at once once the game has started, otherwise when it does.
  void OnGameStarted(std::function<void()> action);
  void Reset();  // back to not started; kept actions are dropped
  bool gameHasStarted() const { return gameStarted; }

 private:
  void Started();

  di::Inject<GameStarted> gameStartedSignal{this};
  di::Inject<GameIsReloading> gameIsReloading{this};
  bool gameStarted = false;
  std::vector<std::function<void()>> actions;
  di::ScopedConnection started;
  di::ScopedConnection reloading;
};

}  // namespace flow
