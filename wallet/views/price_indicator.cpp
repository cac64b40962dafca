/*
 * Polls the wallet every Update, so a changed balance or price shows without any subscription;
 * without a price source found in OnStart, Update does nothing.
 */
#include "wallet/views/price_indicator.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"

namespace wallet {

void PriceIndicator::OnStart() {
  priced = gameObject().GetComponent<IHasPrice>();
  if (!priced) engine::Log::Error("PriceIndicator on " + gameObject().name() + " has no IHasPrice beside it");
}

void PriceIndicator::Update() {
  if (!priced) return;
  const Money price = priced->Price();
  const bool canBuy = wallet->CanSpend(price);
  // Acts only when affordability and playback disagree; restarting on every Update would hold the
  // tween at its first frame.
  if (canBuy && !animateWhenCanBuy.isPlaying()) {
    animateWhenCanBuy.Rewind();
    animateWhenCanBuy.Play();
  } else if (!canBuy && animateWhenCanBuy.isPlaying()) {
    animateWhenCanBuy.Rewind();
  }
  if (!text) return;
  text->SetColor(canBuy ? engine::Color::Green() : engine::Color::Red());
  text->SetText(price.amount.ToString() + "$");
}

}  // namespace wallet
