#pragma once

#include <functional>
#include <string>

namespace engine {
class Preferences;
}

namespace debug {

// A developer's numeric setting with a slider: kept in the preferences under its name, applied
// through OnValueChanged whenever it changes.
class RuntimeOption {
 public:
  // Min above Max is a programming fault (std::invalid_argument naming the option).
  RuntimeOption(std::string name, float min, float max, float defaultValue,
                std::function<void(float)> onValueChanged = nullptr);

  const std::string& Name() const { return name; }
  float Min() const { return min; }
  float Max() const { return max; }
  float Default() const { return defaultValue; }
  float Value() const { return value; }

  // Value = v held to Min..Max (a NaN gives Default), then OnValueChanged with it, then it is
  // stored under Name once the option has a store.
  void UpdateWith(float v);
  // Takes `store` for its value from now on and updates with the value stored there, or Default.
  void Init(engine::Preferences& store);

 private:
  std::string name;
  float min, max, defaultValue;
  float value;
  std::function<void(float)> onValueChanged;
  engine::Preferences* preferences = nullptr;
};

}  // namespace debug
