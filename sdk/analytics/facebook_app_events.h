#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/analytics/event_value.h"

namespace sdk {

struct FacebookAccessToken {
  std::string userId;
};

// The Facebook service's client, as the game calls it. Main thread only.
class IFacebookAppEvents {
 public:
  virtual ~IFacebookAppEvents() = default;

  virtual bool IsInitialized() const = 0;
  // `done` runs once, on the main thread, when initialisation has ended (IsInitialized then says
  // how); never once the client is gone.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
  // No value to sum when `valueToSum` is empty.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                           const EventParameters& parameters = {}) = 0;
  virtual void LogPurchase(float amount, const std::string& currency, const EventParameters& parameters) = 0;
};

}  // namespace sdk
