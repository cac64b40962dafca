#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace content {

// Where a UI object's rect sits in its parent's (canvas units; the layout rule of RectTransform).
struct Placement {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position;  // of the pivot from the anchors
  engine::Vector2 size{100, 100};

  static Placement Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }
  static Placement Centred(engine::Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size}; }
  // Centred horizontally on the parent's `edgeY` (0 bottom, 1 top), `offsetY` in from that edge.
  static Placement OnEdge(float edgeY, float offsetY, engine::Vector2 size) {
    return {{0.5f, edgeY}, {0.5f, edgeY}, {0.5f, edgeY}, {0, edgeY < 0.5f ? offsetY : -offsetY}, size};
  }
};

// The button size every window uses. The canvas is 1080 units wide on every phone, so a unit is
// smallest on a narrow screen of low density: at 720 px wide and 320 dpi (0.053 mm a unit) 220
// units are 11.6 mm, above the 9 mm a thumb needs.
inline constexpr engine::Vector2 kThumbButtonSize{640, 220};

// The colours of the controls: images draw as flat colour, so a control's colour is its look.
inline constexpr engine::Color kButtonColor{0.13f, 0.62f, 0.32f, 1};
inline constexpr engine::Color kControlColor{0.12f, 0.36f, 0.66f, 1};     // a setting that is on
inline constexpr engine::Color kControlOffColor{0.35f, 0.35f, 0.38f, 1};  // and off
inline constexpr engine::Color kCoinColor{1, 0.78f, 0.18f, 1};

// A UI object named `name` under `parent`, with its rect placed.
engine::ui::RectTransform& UiObject(engine::GameObject& parent, const char* name, const Placement& place);
// A label; text never catches the pointer.
engine::ui::Text& Label(engine::GameObject& parent, const char* name, const Placement& place, std::string text,
                        float fontSize);
// A picture that only decorates: the pointer passes through it, so it never blocks the steering.
engine::ui::Image& Decoration(engine::GameObject& parent, const char* name, const Placement& place,
                              const engine::Color& color, std::string sprite = "");
// A button: its image catches the pointer, its label does not.
engine::ui::Button& ThumbButton(engine::GameObject& parent, const char* name, const Placement& place,
                                std::string label);

}  // namespace content
