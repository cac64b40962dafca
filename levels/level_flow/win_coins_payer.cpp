/*
 * Credits the configured win reward on LevelCompleting, then requests a save.
 */
#include "levels/level_flow/win_coins_payer.h"

#include "wallet/coins.h"

namespace levels {

void WinCoinsPayer::PostConstruct() { listening = levelCompleting->Connect(this, &WinCoinsPayer::OnLevelCompleting); }

void WinCoinsPayer::OnLevelCompleting() {
  const Level& won = levelProvider->CurrentLevel();
  const int coins = won.Config() ? won.Config()->CoinsForWin : 0;
  // A level without a configuration counts as 0 coins; at zero or below neither the wallet nor the
  // save is touched.
  if (coins <= 0) return;
  wallet->Add(moneyFactory->Create(wallet::Coins::Instance(), coins), "level_win");
  saveRequested->Dispatch();
}

}  // namespace levels
