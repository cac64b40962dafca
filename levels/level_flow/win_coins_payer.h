#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "saves/runtime/save_signals.h"
#include "wallet/wallet.h"

namespace levels {

// Pays the coins of the level the player has just won into the wallet, and asks for a save so
// they are kept however the game ends. It hears LevelCompleting before its command list moves
// to the next level.
class WinCoinsPayer : public di::Injectable {
 public:
  void PostConstruct() override;

 private:
  void OnLevelCompleting();

  di::Inject<LevelCompleting> levelCompleting{this};
  di::Inject<ILevelProvider> levelProvider{this};
  di::Inject<wallet::IWallet> wallet{this};
  di::Inject<wallet::MoneyFactory> moneyFactory{this};
  di::Inject<saves::SaveRequested> saveRequested{this};
  di::ScopedConnection listening;
};

}  // namespace levels
