#pragma once

#include "ads/ad_event_tracker.h"

namespace ads {

// The one object that loads and shows ads for the advertiser; bound by a provider module.
class IAdProvider : public IAdEventTracker {
 public:
  // Called once, by the advertiser's Initialize.
  virtual void Start() = 0;
};

}  // namespace ads
