#pragma once

#include <string_view>

namespace ads {

// How a request to show an ad ended.
enum class AdWatchResult : int {
  Watched = 0,       // the ad ran and was closed normally
  Closed = 1,        // it failed to show or to load, or a newer request cut it short
  NotAvailable = 2,  // not produced by this game
  Disabled = 3,      // an interstitial asked for while ads are removed
  NotTimeForAd = 4,  // the provider had no interstitial ready
  OnCooldown = 5,    // not produced by this game
};

// The result's name, as reports and logs give it ("Watched", "NotTimeForAd", ...).
constexpr std::string_view NameOf(AdWatchResult result) {
  switch (result) {
    case AdWatchResult::Watched: return "Watched";
    case AdWatchResult::Closed: return "Closed";
    case AdWatchResult::NotAvailable: return "NotAvailable";
    case AdWatchResult::Disabled: return "Disabled";
    case AdWatchResult::NotTimeForAd: return "NotTimeForAd";
    case AdWatchResult::OnCooldown: return "OnCooldown";
  }
  return "Unknown";
}

}  // namespace ads
