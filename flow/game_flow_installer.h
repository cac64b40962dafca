#pragma once

#include "core/modules/module_installer.h"

namespace flow {

// "Game.Flow": the splash, the game-started awaiter and its signals, and the start sequence.
class GameFlowInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Game.Flow"; }

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace flow
