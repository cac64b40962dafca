/*
 * Gives the windows settings and a wallet held in plain fields, and binds them where the windows
 * look them up. A test keeps the shared pointers and reads or sets the fields directly, while the
 * windows reach the same objects through their interfaces. Setters here store a value and raise no
 * signal.
 */
#pragma once

#include <memory>
#include <string_view>

#include "core/di/injection_binder.h"
#include "sounds/settings_changed.h"
#include "sounds/sounds.h"
#include "sounds/vibrations.h"
#include "wallet/account_changed_args.h"
#include "wallet/coins.h"
#include "wallet/money_factory.h"
#include "wallet/wallet.h"

namespace presentation::testing_support {

// The player's settings as plain switches, for the home window's toggles.
class SettingSwitches final : public sounds::ISounds, public sounds::IVibrations {
 public:
  bool SoundsEnabled() const override { return sound; }
  void SetSoundsEnabled(bool value) override { sound = value; }
  bool MusicEnabled() const override { return music; }
  void SetMusicEnabled(bool value) override { music = value; }
  void PlayTheme(std::shared_ptr<const engine::AudioClip>) override {}
  void PlaySound(std::shared_ptr<const engine::AudioClip>, float, float, float, float) override {}
  void Mute() override {}
  void Unmute() override {}
  // Music comes first, then sound. The one-argument overload below belongs to the vibrations
  // interface and leaves both alone.
  void ApplyDefaultSettings(bool musicOn, bool soundOn) override { music = musicOn, sound = soundOn; }
  bool Enabled() const override { return vibration; }
  void SetEnabled(bool value) override { vibration = value; }
  void LightImpact() override {}
  void HeavyImpact() override {}
  void SuccessImpact() override {}
  void ApplyDefaultSettings(bool enabled) override { vibration = enabled; }

  bool music = true, sound = true, vibration = true;
};

// A wallet that holds `coins` and nothing else, for the windows' coin counters.
class CoinPurse final : public wallet::IWallet {
 public:
  wallet::Amount GetAmountOf(const wallet::ICurrencyType& type) const override {
    // Compared by address, so the amount is given for the shared Coins instance and zero for
    // another currency.
    return &type == &wallet::Coins::Instance() ? coins : wallet::Amount(0);
  }
  std::shared_ptr<wallet::Account> GetAccount(const wallet::ICurrencyType&) const override { return nullptr; }
  void Add(const wallet::Money&, std::string_view) override {}
  // False even when coins would cover the price; Add and Spend change nothing either, so a test
  // alters the balance by setting coins.
  bool CanSpend(const wallet::Money&) const override { return false; }
  void Spend(const wallet::Money&, std::string_view) override {}
  bool WasInitialized() const override { return true; }

  wallet::Amount coins{120};
};

// Binds what the windows' settings toggles and coin counters read.
inline void BindWindowServices(di::InjectionBinder& binder, const std::shared_ptr<SettingSwitches>& settings,
                               const std::shared_ptr<CoinPurse>& purse) {
  // The same object is bound under both interfaces, so sound and vibration switches share one
  // state.
  binder.Bind<sounds::ISounds>().ToValue(std::shared_ptr<sounds::ISounds>(settings));
  binder.Bind<sounds::IVibrations>().ToValue(std::shared_ptr<sounds::IVibrations>(settings));
  // A singleton, so whoever dispatches the signal and whoever listens get the same one; the same
  // holds for AccountValueChanged.
  binder.Bind<sounds::SettingsChanged>().ToSingleton();
  binder.Bind<wallet::IWallet>().ToValue(std::shared_ptr<wallet::IWallet>(purse));
  binder.Bind<wallet::AccountValueChanged>().ToSingleton();
  auto money = std::make_shared<wallet::MoneyFactory>();
  // Coins is registered before the factory is bound, so whoever is given the factory finds the
  // currency in it.
  money->Register<wallet::Coins>();
  binder.Bind<wallet::MoneyFactory>().ToValue(money);
}

}  // namespace presentation::testing_support
