#pragma once

#include <string>

namespace wallet {

// A currency. Every use of a currency refers to its class's one instance, so currencies compare
// by identity (address).
class ICurrencyType {
 public:
  virtual ~ICurrencyType() = default;
  virtual std::string Name() const = 0;
};

// The base of every currency class T: `class Gems : public CurrencyType<Gems>`, with T
// default-constructible and naming itself through Name().
template <class T>
class CurrencyType : public ICurrencyType {
 public:
  // T's one instance, made on first use.
  static const T& Instance() {
    static const T instance;
    return instance;
  }

 protected:
  CurrencyType() = default;
};

// The currency of money whose currency is not known.
class UnknownCurrency final : public CurrencyType<UnknownCurrency> {
 public:
  std::string Name() const override { return "Unknown"; }
};

}  // namespace wallet
