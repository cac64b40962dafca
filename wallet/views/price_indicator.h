#pragma once

#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "wallet/money.h"
#include "wallet/wallet.h"

namespace wallet {

// Shows the price of what its object sells ("120$"), green when the wallet can pay it and red
// when not, and plays a looping animation only while it can. Needs an IHasPrice component on
// its object.
class PriceIndicator : public di::View {
 public:
  engine::Ref<engine::ui::Text> text;  // set on the screen
  engine::TweenHandle animateWhenCanBuy;  // optional: a looping tween the screen made, paused

  void Update() override;

 protected:
  void OnStart() override;

 private:
  di::Inject<IWallet> wallet{this};
  const IHasPrice* priced = nullptr;
};

}  // namespace wallet
