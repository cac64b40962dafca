#pragma once

#include <string>

#include "ads/ad_watch_result.h"
#include "core/di/signal.h"

namespace ads {

// What the advertiser tells the game of each ad it is asked for, by kind: the request (with
// whether an ad was there), the hand-over to the provider, and the end.
struct InterstitialAdRequested : di::Signal<bool, std::string> {};  // available, placement
struct InterstitialAdStarted : di::Signal<std::string> {};          // placement
struct InterstitialAdWatched : di::Signal<AdWatchResult, std::string> {};
struct RewardedAdRequested : di::Signal<bool, std::string> {};
struct RewardedAdStarted : di::Signal<std::string> {};
struct RewardedAdWatched : di::Signal<AdWatchResult, std::string> {};
struct BannerRequested : di::Signal<bool, std::string> {};  // shown, placement
struct BannerStarted : di::Signal<std::string> {};
struct BannerWatched : di::Signal<std::string> {};

}  // namespace ads
