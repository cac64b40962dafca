/*
 * Names root types for messages; a value outside the enum gives "Unknown".
 */
#include "ui/ui_root_type.h"

namespace ui {

std::string_view NameOf(UiRootType type) {
  switch (type) {
    case UiRootType::Global: return "Global";
    case UiRootType::Local: return "Local";
  }
  return "Unknown";
}

}  // namespace ui
