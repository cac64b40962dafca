#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace debug {

// The title over one section of the debug panel.
class DebugComponentHeader : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> header;
};

}  // namespace debug
