#pragma once

#include "core/di/injection_binder.h"

namespace ads {

// Registers the classes advertising owns: its configuration (InterstitialConfig) and its save
// components (AdDisableSaveData, InterstitialSaveData).
void RegisterAdsTypes(di::InjectionBinder& binder);

}  // namespace ads
