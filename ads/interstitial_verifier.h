#pragma once

#include "core/di/signal.h"

namespace ads {

// Decides whether interstitials may be shown at all, and tells when it turns them off or on.
class IInterstitialVerifier {
 public:
  virtual ~IInterstitialVerifier() = default;
  virtual bool IsDisabled() const = 0;
  virtual bool CanShowAds() = 0;
  virtual di::Signal<bool>& DisabledStateChanged() = 0;  // the new IsDisabled
};

class BaseInterstitialVerifier : public IInterstitialVerifier {
 public:
  bool IsDisabled() const override { return disabled; }
  di::Signal<bool>& DisabledStateChanged() override { return disabledStateChanged; }

 protected:
  // Stores `value` and tells so; nothing happens when it is already the state.
  void SetDisableState(bool value) {
    if (disabled == value) return;
    disabled = value;
    disabledStateChanged.Dispatch(value);
  }

 private:
  bool disabled = false;
  di::Signal<bool> disabledStateChanged;
};

}  // namespace ads
