#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorpelquist {

// The window's size in the desktop's units (a high-density display gives more pixels).
struct WindowSize {
  int width = 540;  // portrait, a phone's shape
  int height = 960;
};

// A simulated notch and home bar: pixels of the drawable screen kept out of the safe area.
struct SafeAreaInsets {
  int topPx = 0;
  int bottomPx = 0;
};

inline constexpr int kMinWindowUnits = 64;
inline constexpr int kMaxWindowUnits = 16384;
inline constexpr int kMaxInsetPx = 16384;

// "WxH", e.g. "540x960", each within kMinWindowUnits..kMaxWindowUnits; none, with `whyNot` set,
// for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string& whyNot);
// "top,bottom" in pixels, e.g. "88,34", each within 0..kMaxInsetPx; none, with `whyNot` set, for
// anything else.
std::optional<SafeAreaInsets> ParseSafeArea(std::string_view text, std::string& whyNot);

}  // namespace vorpelquist
