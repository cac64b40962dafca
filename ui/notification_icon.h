#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace ui {

// A badge showing the sum of counts that several sources set under their own keys: it pops in
// when the sum becomes non-zero and shrinks away when it returns to zero.
class NotificationIcon : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  int Value() const { return value; }
  void SetValue(int count) { Set("_", count); }
  // Replaces the count under `key` and shows the new sum.
  void Set(const std::string& key, int count);
  // Gone at once, without the shrink.
  void QuickHide();

  bool currentValue() const { return shown; }  // whether the badge is meant to show

 private:
  void Prepare();  // what the badge takes from its object, once
  void SetVisibleTo(bool visible, const std::string& label);
  void Show(const std::string& label);
  void Hide();

  int value = 0;
  std::vector<std::pair<std::string, int>> values;
  engine::Ref<engine::ui::Text> text;
  bool shown = false;
  bool prepared = false;
};

}  // namespace ui
