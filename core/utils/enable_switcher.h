#pragma once

#include <string>
#include <vector>

#include "core/di/view.h"
#include "core/utils/scoped_listener.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace core {

// A button that shows or hides a group of objects (a developer's overlay, a details panel): each
// click turns them all to the opposite of the first one's state, and the state is stored under
// "Switcher" + id. With onlyInDebug set, it hides the group and itself as it starts.
class EnableSwitcher : public di::View {
 public:
  std::vector<engine::Ref<engine::GameObject>> listToSwitch;
  bool onlyInDebug = false;
  std::string id;

  // Sets every object of the list (those still there) active or not, and stores the state.
  void SwitchTo(bool value);
  std::string PreferenceKey() const { return "Switcher" + id; }

 protected:
  void OnStart() override;

 private:
  void Clicked();

  di::Inject<engine::Preferences> preferences{this};
  ScopedListener<> click;
};

}  // namespace core
