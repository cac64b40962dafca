/*
 * Builds camera-facing triangles for trails and particles and appends them to one shared list,
 * which grows until Clear empties it. AddTrail joins neighbouring points with quads whose shared
 * edges match, so the strip has no gaps. AddParticles keeps no state per particle: it works out
 * each one's direction, place, size and fade afresh from its age and the current time.
 */
#include "engine/render/gl/effect_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/scene_render_settings.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

EffectGeometry::Vertex At(const Vector3& p, const Color& c, float u, float v) {
  return {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
}

std::uint64_t Mix(std::uint64_t x) {  // splitmix64's finaliser: every input bit moves every output bit
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The top 24 bits are kept because a float holds them exactly, so the result stays just below 1.
float Unit(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1 << 24); }  // 0..1

}  // namespace

void EffectGeometry::AddTrail(const TrailRenderer& trail, double nowSeconds, const CameraMatrices& camera) {
  const auto recorded = trail.points();
  const Vector3 head = trail.transform().position();
  // The object's current place is added only if it differs from the newest point; otherwise the
  // last piece would have no length.
  const bool withHead = trail.emitting() && !recorded.empty() && !(recorded.back().position == head);
  const std::size_t count = recorded.size() + (withHead ? 1 : 0);
  if (count < 2) return;
  const auto position = [&](std::size_t i) { return i < recorded.size() ? recorded[i].position : head; };
  const auto color = [&](std::size_t i) {
    const double age = i < recorded.size() ? nowSeconds - recorded[i].recordedSeconds : 0.0;
    const float lifetime = trail.trailSeconds();
    // The newest end has age 0 and takes the gradient's start. A point 1 s old in a 4 s trail is
    // evaluated at 0.25; a lifetime of zero uses the gradient's end.
    return trail.colorGradient().Evaluate(lifetime > 0 ? static_cast<float>(age / lifetime) : 1.0f);
  };
  const float halfWidth = trail.width() * 0.5f;
  // Each point's offset across the strip, square to the trail and to the line of sight.
  const auto side = [&](std::size_t i, const Vector3& fallback) {
    // The direction at a point runs from its previous to its next neighbour, which smooths the
    // bends. The ends have one neighbour and use themselves as the other.
    const Vector3 along = position(std::min(i + 1, count - 1)) - position(i == 0 ? 0 : i - 1);
    const Vector3 across = Vector3::Cross(along, camera.position - position(i)).Normalized();
    // The cross product vanishes when the trail runs straight along the line of sight or the
    // neighbours coincide. The previous point's offset then keeps the strip's width.
    return across == Vector3::Zero() ? fallback : across * halfWidth;
  };
  Vector3 lastSide = side(0, camera.right * halfWidth);
  Color lastColor = color(0);
  for (std::size_t i = 1; i < count; ++i) {
    const Vector3 nextSide = side(i, lastSide);
    const Color nextColor = color(i);
    const Vector3 from = position(i - 1), to = position(i);
    const Vertex a = At(from - lastSide, lastColor, 0, -1), b = At(from + lastSide, lastColor, 0, 1);
    const Vertex c = At(to - nextSide, nextColor, 0, -1), d = At(to + nextSide, nextColor, 0, 1);
    // Two triangles that share the edge b to c. The next piece starts with this one's far offset
    // and colour, so the pieces meet exactly.
    list.insert(list.end(), {a, b, c, b, d, c});
    lastSide = nextSide;
    lastColor = nextColor;
  }
}

void EffectGeometry::AddParticles(const ParticleEffect& effect, double nowSeconds, const CameraMatrices& camera,
                                  const SceneRenderSettings& settings) {
  const std::vector<float>& ages = effect.particleAges();
  if (ages.empty()) return;
  const Transform& place = effect.transform();
  const Vector3 origin = place.position();
  const Quaternion rotation = place.rotation();
  const Vector3 up = rotation * Vector3::Up(), right = rotation * Vector3::Right(), forward = rotation * Vector3::Forward();
  const float lifetime = effect.startLifetimeSeconds();
  std::int64_t lastBirth = 0;
  std::uint64_t sibling = 0;  // among the particles born in the same step
  for (std::size_t i = 0; i < ages.size(); ++i) {
    const float age = ages[i];
    // Milliseconds of game time: the particle's birth, which stays put while its age grows.
    const auto birth = static_cast<std::int64_t>(std::llround((nowSeconds - age) * 1000.0));
    // Births of 500, 500 and 520 ms give siblings 0, 1 and 0, so particles born together still get
    // different seeds. This counts only neighbours in the list.
    sibling = (i > 0 && birth == lastBirth) ? sibling + 1 : 0;
    lastBirth = birth;
    const std::uint64_t seed = Mix(static_cast<std::uint64_t>(birth) * 4099u + sibling);
    // A cosine spread evenly over 0..1 spreads the directions evenly over the upper half sphere;
    // an evenly spread angle would crowd them around the up axis. The second Mix makes the turn
    // independent of the tilt.
    const float cosTilt = Unit(seed), turn = Unit(Mix(seed)) * 2 * Mathf::Pi;
    // Completes the unit vector: a cosine of 0.6 gives a sine of 0.8. The max keeps rounding from
    // putting a negative number under the root.
    const float sinTilt = std::sqrt(std::max(0.0f, 1 - cosTilt * cosTilt));
    const Vector3 direction = up * cosTilt + (right * std::cos(turn) + forward * std::sin(turn)) * sinTilt;
    const Vector3 centre = origin + direction * (settings.particleSpeedMetresPerSecond * age);
    const float half = 0.5f * (settings.particleSizeMetres + settings.particleGrowthPerSecond * age);
    Color color = settings.particleColor;
    // Fades linearly with age: at 1 s of a 4 s lifetime, 0.75 of the alpha is left.
    color.a *= lifetime > 0 ? std::clamp(1 - age / lifetime, 0.0f, 1.0f) : 0.0f;
    const Vector3 across = camera.right * half, upward = camera.up * half;
    const Vertex a = At(centre - across - upward, color, -1, -1), b = At(centre + across - upward, color, 1, -1);
    const Vertex c = At(centre - across + upward, color, -1, 1), d = At(centre + across + upward, color, 1, 1);
    list.insert(list.end(), {a, b, c, b, d, c});
  }
}

}  // namespace engine
