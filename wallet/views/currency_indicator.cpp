#include "wallet/views/currency_indicator.h"

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace wallet {

void CurrencyIndicator::OnStart() {
  currency = &moneyFactory->TypeOf(currencyName);
  listening = accountValueChanged->Connect(this, &CurrencyIndicator::Handle);
  if (wallet->WasInitialized()) {
    AccountChangedArgs initial;
    initial.IsInitialization = true;
    initial.Type = currency;
    initial.Value = wallet->GetAmountOf(*currency);
    Handle(initial);
  }
}

void CurrencyIndicator::Handle(const AccountChangedArgs& args) {
  if (args.Type != currency) return;
  const Amount from = value;
  value = args.Value;
  if (args.IsInitialization) {
    Show(value);
    return;
  }
  // A currency the player has never had stays as the screen left it (hidden or shrunk).
  if (args.TotalSpent + args.Value != Amount(0)) transform().SetLocalScale(engine::Vector3::One());
  auto& tweens = engine::TweenManager::Of(world());
  tweens.KillTweensOf(gameObject());
  // The count runs on its own share of the way, so large balances keep their precision.
  auto progress = std::make_shared<float>(0.0f);
  const Amount to = value;
  tweens.To([progress] { return *progress; }, [progress](float share) { *progress = share; }, 1.0f, kCountSeconds)
      .SetEase(engine::Ease::OutCubic)
      .SetTarget(gameObject())
      .OnUpdate([this, progress, from, to] { Show(from + (to - from) * double(*progress)); })
      .OnComplete([this, to] { Show(to); });
}

void CurrencyIndicator::OnDestroy() { engine::TweenManager::Of(world()).KillTweensOf(gameObject()); }

void CurrencyIndicator::Show(Amount amount) {
  if (counter) counter->SetText(amount.ToString());
}

}  // namespace wallet
