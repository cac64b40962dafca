#pragma once

#include "core/di/view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace ui {

// A button with a hint beside it that bumps in when shown and shrinks away when hidden. A
// concrete hint button says what a click does and what it listens to; it may give the hint a
// looping motion (moveTween) that starts over each time the hint shows or hides.
class SmartHintButton : public di::View {
 public:
  engine::Ref<engine::GameObject> hintObject;  // set by the template
  engine::Tween moveTween;                     // a subclass's looping motion, if any

  bool IsActive() const { return active; }
  void TryShow();
  void TryHide();

  void OnDestroy() override;

 protected:
  virtual void OnClick() = 0;
  virtual void Subscribe() = 0;
  virtual void Init() = 0;
  virtual void Unsubscribe() = 0;

  void OnStart() override;

 private:
  bool active = false;
  bool subscribed = false;
  engine::Tween hintTween;  // the hint's bump or shrink
};

}  // namespace ui
