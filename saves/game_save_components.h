#pragma once

#include <tuple>

#include "saves/components/ad_disable_save_data.h"
#include "saves/components/interstitial_save_data.h"
#include "saves/components/level_save.h"
#include "saves/components/user_save.h"
#include "saves/components/wallet_save_data.h"

namespace saves {

// Every save component class of the game, the one list both the document's name registry and
// the saves module's injectors are made from. A new component class is added here.
using GameSaveComponents = std::tuple<LevelSave, UserSave, WalletSaveData, AdDisableSaveData, InterstitialSaveData>;

// Calls `visit.template operator()<T>()` for each class of the list, in order.
template <class Visit>
void ForEachGameSaveComponent(Visit&& visit) {
  [&]<class... T>(std::tuple<T...>*) { (visit.template operator()<T>(), ...); }(static_cast<GameSaveComponents*>(nullptr));
}

}  // namespace saves
