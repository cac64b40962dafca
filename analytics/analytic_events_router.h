#pragma once

#include "analytics/analytics.h"
#include "core/di/injectable.h"

namespace analytics {

// The base of the routers that turn the game's signals into analytics events: once injected it
// subscribes, and it stays subscribed for as long as it lives.
class AnalyticEventsRouter : public di::Injectable {
 public:
  void PostConstruct() final { Init(); }
  void Init() { Subscribe(); }

  virtual void Subscribe() {}
  virtual void Unsubscribe() {}

 protected:
  IAnalytics& analytics() const { return *hub; }

 private:
  di::Inject<IAnalytics> hub{this};
};

}  // namespace analytics
