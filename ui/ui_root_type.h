#pragma once

#include <string_view>

namespace ui {

// Which UI root a window opens under. The game opens every window under the Local one.
enum class UiRootType { Global = 0, Local = 1 };

std::string_view NameOf(UiRootType type);  // "Global", "Local"

}  // namespace ui
