/*
 * Draws small worlds with the scene renderer alone and checks them in two ways: by the colours
 * that land in the framebuffer, and by the stats of the latest Draw, such as triangles, draw calls
 * and mesh uploads. The fixture sets flat light and pushes the fog far away; tests about light or
 * fog override those settings before drawing. Draw renders the world as it stands without
 * advancing time, while Frame ticks the world's loop, so tests with trails or particles must run
 * frames first. The sky adds one draw call and one triangle to the expected totals.
 */
#include "engine/render/gl/scene_renderer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/log/capture.h"
#include "engine/math/quaternion.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/gl/render_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

using testing_support::Rgba;

const Color kSky{0.2f, 0.4f, 0.8f};
// Differs from the sky's top colour mostly in red, about 178 against 51 of 255, which is why the
// sky and fog checks look at the red channel.
const Color kHorizon{0.7f, 0.75f, 0.8f};

class SceneRendererTest : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    renderer = std::make_unique<SceneRenderer>(window->profile(), library);
    // Flat light and no fog unless a test asks: a surface then shows its material's colour.
    SceneRenderSettings& look = renderer->settings();
    look.skyTopColor = kSky;
    look.skyHorizonColor = kHorizon;
    look.ambientColor = Color::White();
    look.lightColor = Color::Black();
    look.fogStartMetres = 5000;
    look.fogEndMetres = 6000;
  }

  void Draw() {
    // Starts from black so that colours left by an earlier draw cannot be counted as part of this
    // one.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Draw(world, *camera, kWidthPx, kHeightPx);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  void Frame() { world.loop().Tick(); }

  // The framebuffer's pixels near `color`, and the box around them.
  struct Coverage {
    int count = 0;
    // The box starts inside out, so the first matching pixel sets all four sides. When nothing
    // matches it stays that way, so check `count` before using it.
    int minX = kWidthPx, minY = kHeightPx, maxX = -1, maxY = -1;
  };
  static Coverage Covered(const Color& color, int tolerance = 4) {
    std::vector<std::uint8_t> pixels(kWidthPx * kHeightPx * 4);
    glReadPixels(0, 0, kWidthPx, kHeightPx, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Coverage found;
    for (int y = 0; y < kHeightPx; ++y) {
      for (int x = 0; x < kWidthPx; ++x) {
        const std::uint8_t* p = &pixels[(y * kWidthPx + x) * 4];
        const auto near = [&](int value, float channel) { return std::abs(value - channel * 255) <= tolerance; };
        if (!near(p[0], color.r) || !near(p[1], color.g) || !near(p[2], color.b)) continue;
        ++found.count;
        // Both ends are inclusive pixel indices, so the width is maxX + 1 - minX. Row 0 is the
        // bottom row, as in OnScreen.
        found.minX = std::min(found.minX, x), found.maxX = std::max(found.maxX, x);
        found.minY = std::min(found.minY, y), found.maxY = std::max(found.maxY, y);
      }
    }
    return found;
  }

  std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, AMeshLandsOnThePixelsTheCameraProjectsItTo) {
  if (IsSkipped()) return;
  // A camera away from the origin, turned and tilted: its view must match WorldToScreenPoint.
  camera->transform().SetPositionAndRotation({2, 1, -3}, Quaternion::Euler(10, 25, 0));
  camera->SetFieldOfView(50);
  const Color red{0.8f, 0.3f, 0.1f};
  const float size = 0.4f;
  // Given in the camera's own space: 6 units ahead, a little to the right and below the view's
  // axis. An off-centre point would show a mirrored or swapped axis.
  const Vector3 centre = camera->transform().TransformPoint({0.9f, -0.5f, 6});
  MeshRenderer& box = Box("Box", centre, Paint(red), size);
  box.transform().SetRotation(camera->transform().rotation());  // square to the view
  Draw();
  const Coverage covered = Covered(red);
  ASSERT_GT(covered.count, 0);
  const Vector3 expected = OnScreen(centre);
  // The + 1 accounts for the width of the last pixel: pixels 10 to 13 cover 10 to 14, with their
  // middle at 12.
  EXPECT_NEAR((covered.minX + covered.maxX + 1) * 0.5f, expected.x, 1.0f);
  EXPECT_NEAR((covered.minY + covered.maxY + 1) * 0.5f, expected.y, 1.0f);
  // Its front face spans what its corners project to.
  const Vector3 low = OnScreen(box.transform().TransformPoint({-0.5f, -0.5f, -0.5f}));
  // Uses local z = -0.5, the face nearest the camera. Under perspective it covers the larger area,
  // so it sets the box's outline.
  const Vector3 high = OnScreen(box.transform().TransformPoint({0.5f, 0.5f, -0.5f}));
  EXPECT_NEAR(covered.maxX + 1 - covered.minX, high.x - low.x, 1.5f);
  EXPECT_NEAR(covered.maxY + 1 - covered.minY, high.y - low.y, 1.5f);
  // Everything else is sky: the horizon's colour below the camera's level here, bluer above.
  ExpectColor(Pixel(2, 2), kHorizon, 3);
  // Bluer means less red here, so the top row must have at least 40 levels less red than a pixel 8
  // rows below the middle.
  EXPECT_LT(Pixel(kWidthPx / 2, kHeightPx - 1).r, Pixel(kWidthPx / 2, kHeightPx / 2 - 8).r - 40);
}

TEST_F(SceneRendererTest, TheSideFacingTheSunIsBrighterThanTheSideAwayFromIt) {
  if (IsSkipped()) return;
  SceneRenderSettings& look = renderer->settings();
  look.ambientColor = {0.2f, 0.2f, 0.2f};
  look.lightColor = Color::White();
  look.lightDirection = {1, 0, 0};  // from the left
  MeshRenderer& box = Box("Box", {0, 0, 4}, Paint(Color::White()));
  box.transform().SetEulerAngles({0, 45, 0});  // its left and its front face show
  Draw();
  // Turned by 45 degrees, the unit cube shows two faces that meet at z = 4 - 0.707. At x = ±0.3
  // their surface lies at z = 4 - 0.407 = 3.593, so both points sit almost exactly on a face.
  const Rgba lit = PixelAt({-0.3f, 0, 3.6f}), shaded = PixelAt({0.3f, 0, 3.6f});
  EXPECT_GT(lit.r, shaded.r + 60);
  EXPECT_NEAR(shaded.r, 0.2f * 255, 3);  // only the ambient light
}

TEST_F(SceneRendererTest, AnEmissiveSurfaceShinesInTheShade) {
  if (IsSkipped()) return;
  SceneRenderSettings& look = renderer->settings();
  look.ambientColor = Color::Black();
  look.lightColor = Color::White();
  look.lightDirection = {0, 0, -1};  // towards the camera: the boxes' fronts are in their own shade
  Box("Plain", {-1.2f, 0, 5}, Paint({0.5f, 0.5f, 0.5f}));
  // With no ambient light and the sun behind the face, the emission colour is all that can show.
  Box("Lamp", {1.2f, 0, 5}, Paint({0.5f, 0.5f, 0.5f}, {0.1f, 0.9f, 0.2f}));
  Draw();
  ExpectColor(PixelAt({-1.2f, 0, 4.5f}), Color::Black());
  ExpectColor(PixelAt({1.2f, 0, 4.5f}), {0.1f, 0.9f, 0.2f});
}

TEST_F(SceneRendererTest, FarObjectsFadeIntoTheHorizonColour) {
  if (IsSkipped()) return;
  SceneRenderSettings& look = renderer->settings();
  look.fogStartMetres = 20;
  look.fogEndMetres = 300;
  const Color green{0.1f, 0.7f, 0.2f};
  // The fronts lie at z = 9, 145 and 310 against a fog from 20 to 300: before it, inside it and
  // past its end.
  Box("Near", {-2, 0, 10}, Paint(green), 2);
  Box("Middle", {0, 0, 160}, Paint(green), 30);
  Box("Far", {170, 0, 340}, Paint(green), 60);  // past the fog's end
  // The far plane has to lie beyond the last box, or that box could be clipped rather than fogged.
  camera->SetClipPlanes(0.3f, 1000);
  Draw();
  ExpectColor(PixelAt({-2, 0, 9}), green);
  const Rgba middle = PixelAt({0, 0, 145});
  EXPECT_GT(middle.r, green.r * 255 + 20);  // on its way to the horizon's colour
  EXPECT_LT(middle.r, kHorizon.r * 255 - 20);
  ExpectColor(PixelAt({170, 0, 310}), kHorizon);
}

// Past the fog's end, below the camera, an object would be the horizon colour over a sky of that
// colour: it is not sent. Above the camera the sky is bluer than the fog, so it is still drawn.
// A quality level without fog draws both in their own colours.
TEST_F(SceneRendererTest, AnObjectWhollyInTheFogBelowTheCameraIsLeftOutUnlessTheQualityLevelHasNoFog) {
  if (IsSkipped()) return;
  SceneRenderSettings& look = renderer->settings();
  look.fogStartMetres = 20;
  look.fogEndMetres = 300;
  camera->SetClipPlanes(0.3f, 1000);
  const Color green{0.1f, 0.7f, 0.2f};
  // Spans y from -50 to -30 and starts at z = 390, so all of it is below the camera and past the
  // fog's end at 300.
  Box("Low", {0, -40, 400}, Paint(green), 20);
  Draw();
  EXPECT_EQ(renderer->stats().triangles, 1);  // the sky's
  ExpectColor(PixelAt({0, -40, 390}), kHorizon);
  Box("High", {0, 40, 400}, Paint(green), 20);
  Draw();
  // The high cube adds its 12 triangles although it shows the same horizon colour, because the sky
  // behind it differs. The low one is still left out.
  EXPECT_EQ(renderer->stats().triangles, 1 + 12);
  ExpectColor(PixelAt({0, 40, 390}), kHorizon);
  world.service<QualitySettings>().SetQualityLevel(0);
  // Makes sure the level really has no fog, as the counts and colours below depend on it.
  ASSERT_FALSE(QualityOf(world).fog);
  Draw();
  EXPECT_EQ(renderer->stats().triangles, 1 + 2 * 12);
  ExpectColor(PixelAt({0, -40, 390}), green);
  ExpectColor(PixelAt({0, 40, 390}), green);
}

TEST_F(SceneRendererTest, AQualityLevelWithoutParticlesLeavesThemOut) {
  if (IsSkipped()) return;
  auto& effect = world.Create("Puff").AddComponent<ParticleEffect>();
  effect.transform().SetPosition({0, 0, 6});
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_GT(effect.particleCount(), 0);
  const Rgba sky = PixelAt({0, 0, 6});
  Draw();
  const Rgba withParticles = PixelAt({0, 0, 6});
  EXPECT_GT(std::abs(withParticles.r - sky.r) + std::abs(withParticles.b - sky.b), 30);
  world.service<QualitySettings>().SetQualityLevel(1);
  ASSERT_FALSE(QualityOf(world).particles);
  // Copied before the next Draw, which replaces the stats.
  const int drawCalls = renderer->stats().drawCalls;
  Draw();
  EXPECT_EQ(renderer->stats().drawCalls, drawCalls - 1);
  const Rgba without = PixelAt({0, 0, 6});
  // The sky's colour changes with height, so the reference pixel is taken from the same row, at
  // the right edge where no particle is expected.
  EXPECT_LT(std::abs(without.r - Pixel(kWidthPx - 1, kHeightPx / 2).r), 8);
}

TEST_F(SceneRendererTest, TheNearerOfTwoOverlappingMeshesShowsWhicheverIsMadeFirst) {
  if (IsSkipped()) return;
  const Color red = Color::Red(), blue = Color::Blue();
  for (const bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
    // A new world for each round makes the creation order the one thing that differs. The renderer
    // and its mesh library are shared.
    World fresh(clock);
    fresh.scenes().CreateScene("Test");
    auto& cameraObject = fresh.Create("Camera");
    Camera& view = cameraObject.AddComponent<Camera>();
    const auto make = [&](const Vector3& at, const Color& color) {
      auto& renderer = fresh.Create("Box").AddComponent<MeshRenderer>();
      renderer.transform().SetPosition(at);
      renderer.SetMesh("Cube");
      renderer.SetMaterial(Paint(color));
    };
    if (nearFirst) make({0, 0, 4}, red);
    // Blue reaches to 1.3 / 5.5 = 0.24 of its depth on the right, red to 0.5 / 3.5 = 0.14, so a
    // strip of blue stays visible beside the red.
    make({0.8f, 0, 6}, blue);
    if (!nearFirst) make({0, 0, 4}, red);
    // This is the fixture's renderer; the variable of the same name inside `make` is a mesh
    // component local to that lambda.
    renderer->Draw(fresh, view, kWidthPx, kHeightPx);
    ExpectColor(Pixel(kWidthPx / 2, kHeightPx / 2), red);
    EXPECT_GT(Covered(blue).count, 0);  // the far one peeks out at the side
  }
}

TEST_F(SceneRendererTest, OnlyActiveEnabledRenderersAreDrawn) {
  if (IsSkipped()) return;
  struct Case {
    const char* what;
    void (*hide)(MeshRenderer&);
  };
  const Case cases[] = {
      {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }},
      {"object inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
      {"parent inactive", [](MeshRenderer& r) { r.transform().parent()->gameObject().SetActive(false); }},
  };
  auto& parent = world.Create("Parent");
  MeshRenderer& box = Box("Box", {0, 0, 4}, Paint(Color::Red()));
  box.transform().SetParent(&parent.transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hide(box);
    Draw();
    EXPECT_EQ(Covered(Color::Red()).count, 0);
    EXPECT_EQ(renderer->stats().triangles, 1);  // the sky alone
    // Undoes all three ways of hiding, whichever one was used. The draw that follows proves the
    // box can come back, so the next case starts from a visible box.
    box.SetEnabled(true);
    box.gameObject().SetActive(true);
    parent.SetActive(true);
    Draw();
    EXPECT_GT(Covered(Color::Red()).count, 0);
  }
}

TEST_F(SceneRendererTest, ARendererWhoseMeshIsNotFoundIsSkippedWithOneWarningPerName) {
  if (IsSkipped()) return;
  const ScopedLogCapture log;
  // Box assigns "Cube" first, and the later SetMesh replaces that name before anything is drawn.
  Box("Lost", {-1.5f, 0, 5}, Paint(Color::Red())).SetMesh("Missing");
  Box("AlsoLost", {0, 0, 5}, Paint(Color::Red())).SetMesh("Missing");
  Box("Found", {1.5f, 0, 5}, Paint(Color::Green()));
  Draw();
  // Two renderers over two draws miss the mesh four times, yet one warning is expected. It names
  // the first renderer that failed.
  Draw();
  EXPECT_EQ(log->Texts(LogLevel::Warning), std::vector<std::string>{"MeshRenderer on Lost: no mesh named \"Missing\""});
  EXPECT_EQ(Covered(Color::Red()).count, 0);
  EXPECT_GT(Covered(Color::Green()).count, 0);
}

TEST_F(SceneRendererTest, AMeshWhoseIndicesPointPastItsVerticesIsNotDrawn) {
  if (IsSkipped()) return;
  const ScopedLogCapture log;
  auto broken = testing_support::Cube();
  // Valid indices end at size - 1, so this one is the smallest that is out of range.
  broken->indices.back() = static_cast<std::uint32_t>(broken->positions.size());
  MeshRenderer& box = Box("Broken", {0, 0, 4}, Paint(Color::Red()));
  box.SetOwnMesh(broken);
  Draw();
  Draw();
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{"Mesh of Broken not drawn: an index points past its vertices"});
  EXPECT_EQ(Covered(Color::Red()).count, 0);
  // The broken mesh must be rejected before it is uploaded, not merely left out of the draw.
  EXPECT_EQ(renderer->stats().meshUploads, 0);
}

TEST_F(SceneRendererTest, MeshesGoToTheGpuOnceAndLeaveWhenNothingHoldsThem) {
  if (IsSkipped()) return;
  const auto red = Paint(Color::Red());
  Box("A", {-1.5f, 0, 5}, red);
  Box("B", {0, 0, 5}, red);  // the same library mesh and material
  MeshRenderer& road = Box("Road", {1.5f, 0, 5}, Paint(Color::Green()));
  road.SetOwnMesh(testing_support::Cube());
  Draw();
  // Two uploads for three boxes: the library's cube once, and the road's own cube separately
  // although its shape is the same. Meshes are told apart by object, not by content.
  EXPECT_EQ(renderer->stats().meshUploads, 2);
  EXPECT_EQ(renderer->stats().drawCalls, 3);  // one per material and mesh, and the sky
  Draw();
  EXPECT_EQ(renderer->stats().meshUploads, 0);

  // A weak pointer watches the mesh without keeping it alive, so it can show whether the renderer
  // holds a reference of its own.
  std::weak_ptr<const MeshData> first = road.ownMesh();
  road.SetOwnMesh(testing_support::Cube(0.5f));
  EXPECT_TRUE(first.expired()) << "the renderer keeps a mesh alive that no one holds";
  Draw();
  EXPECT_EQ(renderer->stats().meshUploads, 1);
  // The library's cube and the road's new mesh. The replaced one has been freed, otherwise this
  // would be 3.
  EXPECT_EQ(renderer->stats().gpuMeshes, 2);
  Draw();
  EXPECT_EQ(renderer->stats().meshUploads, 0);

  world.Destroy(road.gameObject());
  Frame();
  Draw();
  EXPECT_EQ(renderer->stats().gpuMeshes, 1);
  EXPECT_EQ(Covered(Color::Green()).count, 0);
  EXPECT_EQ(renderer->stats().meshUploads, 0);

  // A library mesh replaced under its name: the new one goes up, the old one is let go.
  library.Register("Cube", testing_support::Cube(0.5f));
  // The boxes still refer to "Cube" by name, so the renderer has to notice that the name now leads
  // to another mesh. One upload with a count still at 1 shows the swap.
  Draw();
  EXPECT_EQ(renderer->stats().meshUploads, 1);
  EXPECT_EQ(renderer->stats().gpuMeshes, 1);
}

TEST_F(SceneRendererTest, ManyRenderersOfOneMeshAndMaterialAreOneDraw) {
  if (IsSkipped()) return;
  const auto paint = Paint(Color::Red());
  // The boxes stand at x = -2, -1, 0, 1 and 2. With size 0.5 their fronts lie at z = 6 - 0.25 =
  // 5.75, where the colours are sampled.
  for (int i = 0; i < 5; ++i) Box("Box", {-2.0f + i, 0, 6}, paint, 0.5f);
  Draw();
  EXPECT_EQ(renderer->stats().drawCalls, 2);  // the boxes, and the sky
  // 5 * 12 + 1 = 61: sharing one draw call must not drop a box.
  EXPECT_EQ(renderer->stats().triangles, 5 * 12 + 1);
  for (int i = 0; i < 5; ++i) ExpectColor(PixelAt({-2.0f + i, 0, 5.75f}), Color::Red());
}

TEST_F(SceneRendererTest, OnlyTheFrontsOfFacesAreDrawn) {
  if (IsSkipped()) return;
  // One face of the cube, turned towards the camera and away from it.
  auto face = std::make_shared<MeshData>();
  const auto cube = testing_support::Cube();
  face->positions.assign(cube->positions.begin() + 20, cube->positions.end());  // the -z face
  face->normals.assign(cube->normals.begin() + 20, cube->normals.end());
  // Two triangles that share the diagonal 0-2. The indices count from the start of the copied four
  // vertices, not from the cube's vertex 20.
  face->indices = {0, 1, 2, 0, 2, 3};
  MeshRenderer& quad = Box("Quad", {0, 0, 4}, Paint(Color::Red()));
  quad.SetOwnMesh(face);
  Draw();
  EXPECT_GT(Covered(Color::Red()).count, 100);
  // Half a turn about y keeps the quad in the same place but shows its back, which must leave no
  // pixel.
  quad.transform().SetEulerAngles({0, 180, 0});
  Draw();
  EXPECT_EQ(Covered(Color::Red()).count, 0);
}

TEST_F(SceneRendererTest, WhatIsOutOfViewIsLeftOut) {
  if (IsSkipped()) return;
  // The camera stands in the middle of a 400 m road, above it, looking along it.
  const Color grey{0.4f, 0.4f, 0.45f};
  MeshRenderer& road = Box("Road", {0, -1, -200}, Paint(grey));
  // The mesh runs 400 m along +z from its origin, so placed at z = -200 it reaches from -200 to
  // 200 with the camera at the middle.
  road.SetOwnMesh(testing_support::Road(4, 400, 1));
  Box("Behind", {0, 0, -5}, Paint(Color::Red()));
  Draw();
  const int total = 4 * 400 * 2;
  EXPECT_GT(renderer->stats().triangles, 1);
  // The limit is 2400 of 3200 triangles rather than exactly half, which leaves room for parts of
  // the road that straddle the camera.
  EXPECT_LT(renderer->stats().triangles, total * 3 / 4);  // the half behind is not drawn
  ExpectColor(PixelAt({0, -1, 3}), grey);
  ExpectColor(PixelAt({1, -1, 15}), grey);
  // Turned round, the camera sees the other half, and the box.
  camera->transform().SetEulerAngles({0, 180, 0});
  Draw();
  // The 12 extra triangles allow for the red box, which is now in view.
  EXPECT_LT(renderer->stats().triangles, total * 3 / 4 + 12);
  ExpectColor(PixelAt({0, -1, -3}), grey);
  EXPECT_GT(Covered(Color::Red()).count, 0);
}

TEST_F(SceneRendererTest, TrailsAndParticlesAreDrawnWhereTheyAre) {
  if (IsSkipped()) return;
  auto& trailObject = world.Create("Trail");
  auto& trail = trailObject.AddComponent<TrailRenderer>();
  trail.SetWidth(0.5f);
  trail.SetTrailSeconds(10);
  // Red at both ends keeps the trail one colour along its length, so the sample below does not
  // depend on how old that point is.
  trail.SetColorGradient(Gradient({{Color::Red(), 0}, {Color::Red(), 1}}, {}));
  auto& effect = world.Create("Puff").AddComponent<ParticleEffect>();
  effect.transform().SetPosition({1.5f, 0, 6});
  for (int i = 0; i <= 20; ++i) {
    // Moves from x = -2 to -1 in steps of 0.05, passing x = -1.5 at i = 10, where the trail is
    // sampled. The move comes before the tick so that the tick sees the new position.
    trailObject.transform().SetPosition({-2.0f + i * 0.05f, -0.5f, 6});
    Frame();
  }
  ASSERT_GT(effect.particleCount(), 0);
  Draw();
  EXPECT_GT(renderer->stats().drawCalls, 1);
  const Rgba onTrail = PixelAt({-1.5f, -0.5f, 6});
  EXPECT_GT(onTrail.r, 200);
  EXPECT_LT(onTrail.b, 60);
  const Rgba sky = Pixel(kWidthPx - 1, kHeightPx - 1);
  const Rgba onPuff = PixelAt({1.5f, 0, 6});
  // Compares with the sky instead of a fixed colour, since this test sets no colour for the
  // particles.
  EXPECT_GT(std::abs(onPuff.r - sky.r) + std::abs(onPuff.b - sky.b), 30);
}

TEST_F(SceneRendererTest, ASteadySceneDrawsWithoutAllocating) {
  if (IsSkipped()) return;
  const auto paint = Paint(Color::Red());
  // Odd boxes share one red material, while each even box gets a green material of its own: 11
  // mesh and material pairs for 20 boxes.
  for (int i = 0; i < 20; ++i) Box("Box", {-2.0f + i * 0.2f, 0, 6}, i % 2 ? paint : Paint(Color::Green()), 0.2f);
  auto& trail = world.Create("Trail").AddComponent<TrailRenderer>();
  trail.SetTrailSeconds(0.5f);
  world.Create("Puff").AddComponent<ParticleEffect>().SetStartLifetimeSeconds(0.5f);
  // Warm-up: buffers may grow while trail points and particles build up. Both live for half a
  // second, so their numbers can level off before counting starts.
  for (int i = 0; i < 90; ++i) {
    trail.transform().SetPosition({0, 0, 5.0f + 0.1f * static_cast<float>(i % 30)});
    Frame();
    Draw();
  }
  // Must come after the warm-up. From here on, allocations made by the loop's tick and by the Draw
  // helper count as well as the renderer's own.
  const testing_support::AllocationScope allocations;
  for (int i = 0; i < 30; ++i) {
    // Repeats the warm-up's path from z = 5.0 to 7.9, so the measured frames ask for nothing the
    // earlier rounds did not.
    trail.transform().SetPosition({0, 0, 5.0f + 0.1f * static_cast<float>(i)});
    Frame();
    Draw();
  }
  EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace engine
