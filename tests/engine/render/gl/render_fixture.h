/*
 * Shared base for the rendering tests: it opens the window, fills a world with one scene and one
 * camera, and offers helpers to place coloured cubes and read pixels back. Tests place things in
 * world space, and OnScreen projects a world point through the same camera to find the pixel to
 * check. SetUp may skip when no window can be had, and derived fixtures and test bodies must check
 * IsSkipped before they touch the window or the camera.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/loop/clock.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "tests/engine/render/gl/test_meshes.h"
#include "tests/support/gl_window.h"

namespace engine::testing_support {

struct Rgba {
  int r, g, b, a;
};

// A hidden window, a world on a manual clock with a scene and a camera at the origin looking
// along +z, and a mesh library with a "Cube".
class RenderTest : public ::testing_support::GlWindowTest {
 protected:
  static constexpr int kWidthPx = 96;
  static constexpr int kHeightPx = 64;

  void SetUp() override {
    OpenWindow(kWidthPx, kHeightPx);
    if (IsSkipped()) return;
    world.scenes().CreateScene("Test");
    camera = &world.Create("Camera").AddComponent<Camera>();
    library.Register("Cube", Cube());
  }

  // Makes a new material on every call. Boxes meant to share a draw call must be given the same
  // pointer, not two equal paints.
  std::shared_ptr<Material> Paint(const Color& color, const Color& emission = Color::Black()) {
    return std::make_shared<Material>(Material{"Paint", color, emission});
  }

  MeshRenderer& Box(const std::string& name, const Vector3& position, std::shared_ptr<Material> material,
                    float size = 1) {
    auto& object = world.Create(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(Vector3::One() * size);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh("Cube");
    renderer.SetMaterial(std::move(material));
    return renderer;
  }

  Vector3 OnScreen(const Vector3& world) const {
    return camera->WorldToScreenPoint(world, {static_cast<float>(kWidthPx), static_cast<float>(kHeightPx)});
  }

  // The framebuffer's pixel, x and y from the bottom left.
  static Rgba Pixel(int x, int y) {
    std::array<std::uint8_t, 4> p{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2], p[3]};
  }
  // Truncating picks the pixel that contains the projected point. The point must lie inside the
  // window, as nothing here checks the range.
  Rgba PixelAt(const Vector3& world) const {
    const Vector3 screen = OnScreen(world);
    return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  // Alpha is not compared. The tolerance absorbs rounding to 8 bits: 0.5 becomes 127.5, which no
  // pixel can hold.
  static void ExpectColor(const Rgba& pixel, const Color& expected, int tolerance = 3) {
    EXPECT_NEAR(pixel.r, expected.r * 255, tolerance);
    EXPECT_NEAR(pixel.g, expected.g * 255, tolerance);
    EXPECT_NEAR(pixel.b, expected.b * 255, tolerance);
  }

  // The clock must stay declared before the world, which is constructed from it.
  ManualClock clock;
  World world{clock};
  MeshLibrary library;
  // Owned by the world; stays null when SetUp skips.
  Camera* camera = nullptr;
};

}  // namespace engine::testing_support
