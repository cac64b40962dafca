#include "engine/render/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/gl/render_stats.h"
#include "engine/render/gl/text_texture_cache.h"
#include "engine/render/gl/ui_quad_batch.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr const char* kFontFile = "DejaVuSans.ttf";
// Glyphs are rasterised up to this size and scaled beyond it: a huge label costs no huge texture.
constexpr float kLargestGlyphPx = 512;

std::filesystem::path FontFile(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder))
    throw std::runtime_error("The UI font folder " + folder.string() + " does not exist");
  return folder / kFontFile;
}

}  // namespace

struct UiRenderer::State {
  State(GlProfile profile, const std::filesystem::path& fontFolder) : texts(FontFile(fontFolder)), quads(profile) {}

  void Draw(World& world, int widthPx, int heightPx);
  void DrawCanvas(const ui::Canvas& canvas);
  void DrawTree(const GameObject& object, const ui::RectPlacement& placement, bool hasRect, float alpha);
  void DrawImage(const ui::Image& image, const Rect& units, float alpha);
  void DrawText(const ui::Text& text, const ui::RectPlacement& placement, float alpha);
  Rect ToFramebuffer(const Rect& units) const;

  TextTextureCache texts;
  UiQuadBatch quads;
  RenderStats frameStats;
  Vector2 framebufferPerScreen;  // framebuffer pixels per UI screen pixel
  Vector2 pixelsPerUnit;         // framebuffer pixels per unit of the canvas being drawn
  std::vector<ui::Canvas*> canvases;  // scratch of Draw
  std::string plain;                  // a tagged text without its tags, while DrawText draws it
};

void UiRenderer::State::Draw(World& world, int widthPx, int heightPx) {
  frameStats = {};
  if (widthPx > 0 && heightPx > 0) {
    auto& system = ui::UiSystem::Of(world);
    const Vector2 screen = system.ScreenSize();
    framebufferPerScreen = {static_cast<float>(widthPx) / screen.x, static_cast<float>(heightPx) / screen.y};
    quads.Begin(widthPx, heightPx);
    system.CanvasesInDrawOrder(canvases);
    for (const ui::Canvas* canvas : canvases) DrawCanvas(*canvas);
    glViewport(0, 0, widthPx, heightPx);
    quads.Draw(frameStats);
  }
  texts.EndFrame();
}

void UiRenderer::State::DrawCanvas(const ui::Canvas& canvas) {
  const GameObject& root = canvas.gameObject();
  // Groups above a nested canvas fade it too; the root's own group is met on the way down.
  const Transform* above = root.transform().parent();
  const float alpha = above ? ui::EffectiveAlpha(above->gameObject()) : 1;
  pixelsPerUnit = framebufferPerScreen * canvas.scaleFactor();
  DrawTree(root, {canvas.rect(), {}}, true, alpha);
}

// The raycast's walk in the opposite order: an object's graphic, then its children in order, each
// drawn over what came before.
void UiRenderer::State::DrawTree(const GameObject& object, const ui::RectPlacement& placement, bool hasRect,
                                 float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const auto* group = object.GetComponent<ui::CanvasGroup>(); group && group->enabled()) {
    alpha *= group->alpha();
    if (alpha <= 0) return;
  }
  if (const auto* graphic = object.GetComponent<ui::Graphic>(); hasRect && graphic && graphic->enabled()) {
    if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) DrawImage(*image, placement.Moved(), alpha);
    if (const auto* text = dynamic_cast<const ui::Text*>(graphic)) DrawText(*text, placement, alpha);
  }
  for (const Transform* childPlace : object.transform().Children()) {
    const GameObject& child = childPlace->gameObject();
    if (child.GetComponent<ui::Canvas>()) continue;  // a nested canvas is drawn as a root of its own
    const auto* rect = child.GetComponent<ui::RectTransform>();
    DrawTree(child, rect ? rect->PlaceIn(placement) : placement, rect != nullptr, alpha);
  }
}

void UiRenderer::State::DrawImage(const ui::Image& image, const Rect& units, float alpha) {
  Color color = image.color();
  color.a *= alpha;
  const Rect shown = ToFramebuffer(image.FilledPart(units));
  if (color.a > 0 && shown.width > 0 && shown.height > 0) quads.Add(shown, color);
}

void UiRenderer::State::DrawText(const ui::Text& text, const ui::RectPlacement& placement, float alpha) {
  Color color = text.color();
  color.a *= alpha;
  const float sizePx = text.fontSize() * pixelsPerUnit.y;
  if (!(color.a > 0) || !(sizePx >= 1) || !std::isfinite(sizePx) || text.text().empty()) return;
  std::string_view shown = text.text();
  if (shown.find('<') != std::string_view::npos) {  // only a text that may hold colour tags pays for the copy
    plain = text.PlainText();
    shown = plain;
  }
  const float rasterPx = std::min(std::round(sizePx), kLargestGlyphPx);
  const TextTexture& glyphs = texts.Get(shown, static_cast<int>(rasterPx));
  if (!glyphs.texture) return;
  // The rect's motions (a popping count) scale the glyphs as drawn, never the texture made.
  const float grow = sizePx > kLargestGlyphPx ? sizePx / kLargestGlyphPx : 1;
  const Vector2 scale{std::abs(placement.motion.scale.x) * grow, std::abs(placement.motion.scale.y) * grow};
  const Vector2 size{static_cast<float>(glyphs.widthPx) * scale.x, static_cast<float>(glyphs.heightPx) * scale.y};
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
  Vector2 corner = ToFramebuffer(placement.Moved()).Center() - size * 0.5f;
  if (scale == Vector2::One()) corner = {std::round(corner.x), std::round(corner.y)};  // texel on pixel: crisp
  quads.Add({corner, size}, color, glyphs.texture);
}

Rect UiRenderer::State::ToFramebuffer(const Rect& units) const {
  return {units.x * pixelsPerUnit.x, units.y * pixelsPerUnit.y, units.width * pixelsPerUnit.x,
          units.height * pixelsPerUnit.y};
}

UiRenderer::UiRenderer(GlProfile profile, std::filesystem::path fontFolder)
    : state(std::make_unique<State>(profile, fontFolder)) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(World& world, int widthPx, int heightPx) { state->Draw(world, widthPx, heightPx); }

const RenderStats& UiRenderer::stats() const { return state->frameStats; }

const TextTextureCache& UiRenderer::texts() const { return state->texts; }

}  // namespace engine
