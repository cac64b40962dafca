#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
class World;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

// What the network draws over the game sits above every canvas of the game's own.
inline constexpr int kAdOverlaySortingOrder = 30000;
inline constexpr int kAdBannerSortingOrder = kAdOverlaySortingOrder - 1;

inline constexpr engine::Color kAdTextColor{1, 1, 1, 1};

// Where a rect sits in its parent's (canvas units; the layout rule of RectTransform).
struct AdPlace {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100, 100};

  static AdPlace Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }
  // Anchored and pivoted at (`x`, `y`) of the parent (0..1 each), `position` from there.
  static AdPlace At(float x, float y, engine::Vector2 position, engine::Vector2 size) {
    return {{x, y}, {x, y}, {x, y}, position, size};
  }
};

// A root object kept across scene loads, holding a canvas at `sortingOrder` over the screen.
engine::GameObject& AdCanvas(engine::World& world, const char* name, int sortingOrder);
engine::ui::RectTransform& AdRect(engine::GameObject& parent, const char* name, const AdPlace& place);
// A label; it never catches the pointer.
engine::ui::Text& AdLabel(engine::GameObject& parent, const char* name, const AdPlace& place, std::string text,
                          float fontSize);

}  // namespace sdk
