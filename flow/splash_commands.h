#pragma once

#include "core/di/command.h"
#include "flow/splash.h"

namespace flow {

class InitSplashCommand : public di::Command {
 public:
  void Execute() override { Splash->Init(); }

 private:
  di::Inject<ISplash> Splash{this};
};

// Asks the splash to go (0.9 s) and finishes when it reports that it has.
class RemoveSplashCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ISplash> Splash{this};
};

// Dispatches the injected parameterless signal at its place in a command list.
template <class T>
class SignalWrapper : public di::Command {
 public:
  void Execute() override { Signal->Dispatch(); }

 private:
  di::Inject<T> Signal{this};
};

}  // namespace flow
