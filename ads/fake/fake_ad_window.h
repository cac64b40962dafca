#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "ads/ad_watch_result.h"
#include "engine/loop/completion_source.h"
#include "engine/loop/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "ui/window.h"

namespace ads {

// The development stand-in for an ad: a window that counts down, then lets itself be closed.
// Its request completes once: Watched by a close after the count-down, Closed by Cancel or by
// the window going away first.
class FakeAdWindow : public ui::Window<> {
 public:
  static constexpr std::string_view kName = "FakeAdWindow";
  static constexpr float kInterstitialSeconds = 1;

  // Set on the template.
  float waitTime = 30;                               // seconds a rewarded ad runs
  engine::Ref<engine::ui::Text> timer;               // "<n> seconds", then "Close"
  engine::Ref<engine::ui::Text> placement;           // shows Placement
  engine::Ref<engine::GameObject> enableWhenRewarded;  // shown only for a rewarded ad

  // Set by the provider as it makes the window, before the window starts.
  std::string Placement;
  bool IsRewarded = false;
  engine::CompletionSource<AdWatchResult> Tcs;

  // Wired to the template's controls. TryClose is ignored until the count-down is over.
  void TryClose();
  void Cancel();

  void OnDestroy() override;

 protected:
  void OnStart() override;  // starts the count-down

 private:
  engine::Routine CountDown();
  void Finish(AdWatchResult result);

  // UTC; none before the count-down starts, so an early close is ignored.
  std::chrono::system_clock::time_point endTime = std::chrono::system_clock::time_point::max();
};

}  // namespace ads
