#pragma once

#include <string_view>

namespace ui {

// An id a window class may carry (`static constexpr WindowMeta kMeta{"..."};`), for tools.
struct WindowMeta {
  std::string_view Id;
};

}  // namespace ui
