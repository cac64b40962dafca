#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

// What an effect does once it has stopped and its last particle is gone.
enum class ParticleStopAction {
  None,
  Destroy,  // its object goes: a one-shot effect copied per use (a dust puff) cleans up after itself
};

// What a particle renderer draws from. A playing effect emits rateOverTime() particles per second
// of game time while its emission is enabled; each particle lives startLifetimeSeconds() and is
// drawn by its age. A looping effect plays until stopped; a non-looping one stops by itself once
// durationSeconds() have passed since Play. Stopped, an effect emits no more, and the particles
// already out live their lifetimes unless cleared. Time spent inactive or disabled does not count.
// Setters clamp negative numbers to 0.
class ParticleEffect : public Component {
 public:
  void Play();   // from the beginning; nothing if already playing
  void Stop();   // emission ends; live particles stay
  void Clear();  // removes the live particles

  bool isPlaying() const { return playing; }
  bool isEmitting() const { return playing && emission; }
  bool isAlive() const { return playing || !ages.empty(); }  // playing, or particles still live
  float playbackSeconds() const { return elapsedSeconds; }   // game seconds since Play

  bool playOnStart() const { return autoPlay; }
  void SetPlayOnStart(bool value) { autoPlay = value; }  // Play before the first Update; default on
  bool looping() const { return loop; }
  void SetLooping(bool value) { loop = value; }
  float durationSeconds() const { return duration; }
  void SetDurationSeconds(float seconds);
  bool emissionEnabled() const { return emission; }
  void SetEmissionEnabled(bool value) { emission = value; }
  float rateOverTime() const { return rate; }  // particles per second
  void SetRateOverTime(float particlesPerSecond);
  float startLifetimeSeconds() const { return lifetime; }
  void SetStartLifetimeSeconds(float seconds);
  ParticleStopAction stopAction() const { return onStopped; }
  void SetStopAction(ParticleStopAction action) { onStopped = action; }  // default None
  int maxParticles() const { return capacity; }
  void SetMaxParticles(int count);  // emission pauses while this many are live

  int particleCount() const { return static_cast<int>(ages.size()); }
  const std::vector<float>& particleAges() const { return ages; }  // seconds, oldest first

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Step();  // ages the particles and runs the effect up to the game time now
  void Emit(float seconds);

  bool autoPlay = true;
  bool loop = true;
  bool emission = true;
  bool playing = false;
  bool played = false;  // Play was called: a stop action waits for that
  ParticleStopAction onStopped = ParticleStopAction::None;
  float duration = 5;
  float rate = 10;
  float lifetime = 5;
  int capacity = 1000;
  double lastStepSeconds = 0;  // game time of the last step
  float elapsedSeconds = 0;
  float pending = 0;  // fraction of a particle owed to the next step
  std::vector<float> ages;
};

}  // namespace engine
