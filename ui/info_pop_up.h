#pragma once

#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "ui/window.h"
#include "ui/window_meta.h"


namespace ui {

struct InfoPopUpOptions : IWindowOptions {
  std::string Text;
};

// A short-lived text pop-up. A second one with the same text while the first is up is dropped
// (it opened, but it never closes: it is simply gone); otherwise it closes after `lifetime` real
// seconds.
class InfoPopUp : public Window<InfoPopUpOptions> {
 public:
  static constexpr std::string_view kName = "InfoPopUp";
  static constexpr WindowMeta kMeta{"InfoPopUp"};

  engine::Ref<engine::ui::Text> text;  // the label, set by the template
  float lifetime = 3;                // seconds, unscaled

  bool IsPopup() const override { return true; }
  std::shared_ptr<InfoPopUpOptions> DefaultOptions() const override { return std::make_shared<InfoPopUpOptions>(); }
  void OnDestroy() override;

 protected:
  void Prepare() override;
};

}  // namespace ui
