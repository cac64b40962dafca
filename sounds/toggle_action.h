#pragma once

#include "core/di/view.h"
#include "core/utils/scoped_listener.h"

namespace sounds {

// A settings toggle's behaviour, on the object of its engine::ui::Toggle: as it starts, the toggle
// shows the setting (its opposite when inverted, the default: a toggle that is on when the
// setting is off, as a "mute" switch is), and each change of the toggle sets the setting.
class ToggleAction : public di::View {
 public:
  bool inverted = true;

 protected:
  // The setting's value now.
  virtual bool InitialState() = 0;
  // The player set it to `value`.
  virtual void OnValueChanged(bool value) = 0;

  void OnStart() override;

 private:
  core::ScopedListener<bool> change;
};

}  // namespace sounds
