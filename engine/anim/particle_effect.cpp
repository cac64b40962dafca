#include "engine/anim/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/time.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
constexpr float kLongestStepSeconds = 0.1f;  // a step's batch of new particles, on top of the live ones
}  // namespace

void ParticleEffect::Play() {
  if (playing) return;
  Step();  // live particles age up to now; the new run counts from here
  playing = true;
  played = true;
  elapsedSeconds = 0;
  pending = 0;
  // Room for as many particles as the run can have live at once, taken now rather than step by
  // step as the first of them come out.
  const float liveSeconds = (loop ? lifetime : std::min(lifetime, duration)) + kLongestStepSeconds;
  const double most = std::min<double>(capacity, std::ceil(static_cast<double>(rate) * liveSeconds) + 1);
  ages.reserve(static_cast<size_t>(most));
}

void ParticleEffect::Stop() { playing = false; }

void ParticleEffect::Clear() { ages.clear(); }

void ParticleEffect::SetDurationSeconds(float seconds) { duration = std::max(seconds, 0.0f); }
void ParticleEffect::SetRateOverTime(float particlesPerSecond) { rate = std::max(particlesPerSecond, 0.0f); }
void ParticleEffect::SetStartLifetimeSeconds(float seconds) { lifetime = std::max(seconds, 0.0f); }
void ParticleEffect::SetMaxParticles(int count) { capacity = std::max(count, 0); }

void ParticleEffect::OnEnable() { lastStepSeconds = time().timeAsDouble(); }

void ParticleEffect::Start() {
  if (autoPlay) Play();
}

void ParticleEffect::Update() {
  Step();
  if (onStopped == ParticleStopAction::Destroy && played && !isAlive()) world().Destroy(gameObject());
}

void ParticleEffect::Step() {
  const double now = time().timeAsDouble();
  const auto step = static_cast<float>(now - lastStepSeconds);
  lastStepSeconds = now;
  for (float& age : ages) age += step;
  std::erase_if(ages, [this](float age) { return age >= lifetime; });
  if (!playing) return;
  const float before = elapsedSeconds;
  elapsedSeconds += step;
  if (!loop && elapsedSeconds >= duration) {
    Emit(duration - before);
    elapsedSeconds = duration;
    playing = false;
    return;
  }
  Emit(step);
}

void ParticleEffect::Emit(float seconds) {
  if (!emission) return;
  pending += rate * seconds;
  const float whole = std::floor(pending);
  pending -= whole;
  const int room = capacity - particleCount();
  // New particles count as born at the end of the step.
  ages.insert(ages.end(), static_cast<size_t>(std::clamp(static_cast<int>(whole), 0, room)), 0.0f);
}

}  // namespace engine
