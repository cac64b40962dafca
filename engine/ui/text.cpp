#include "engine/ui/text.h"

#include <utility>

namespace engine::ui {

void Text::SetText(std::string value) { content = std::move(value); }

}  // namespace engine::ui
