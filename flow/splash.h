#pragma once

#include <functional>

#include "core/di/injectable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace flow {

// The look of the splash, a scene object.
class SplashView : public engine::Component {
 public:
  virtual void Init() = 0;
  virtual void Show(std::function<void()> onComplete, float durationSeconds) = 0;
  virtual void Remove(std::function<void()> onComplete, float durationSeconds) = 0;
};

// Shows and hides at once, whatever the duration. It survives the unload of its first scene so
// the start sequence can take it away at its end.
class SimpleSplash : public SplashView {
 public:
  void Awake() override;
  void Init() override {}
  void Show(std::function<void()> onComplete, float durationSeconds) override;
  void Remove(std::function<void()> onComplete, float durationSeconds) override;
};

class ISplash {
 public:
  virtual ~ISplash() = default;
  virtual void Init() = 0;
  virtual void Show(std::function<void()> onComplete, float durationSeconds) = 0;
  virtual void Remove(std::function<void()> onComplete, float durationSeconds) = 0;
};

// The splash service over the one SplashView of the loaded scenes. Without a view (none at Init,
// or destroyed since) it logs an error and a removal never completes.
class Splash : public ISplash, public di::Injectable {
 public:
  void Init() override;
  void Show(std::function<void()> onComplete, float durationSeconds) override;
  void Remove(std::function<void()> onComplete, float durationSeconds) override;
  void Show(float durationSeconds) { Show([] {}, durationSeconds); }
  void Remove(float durationSeconds) { Remove([] {}, durationSeconds); }

 private:
  SplashView* LiveView(const char* operation) const;

  di::Inject<engine::World> world{this};
  engine::Ref<SplashView> view;
};

}  // namespace flow
