/*
 * Tracks each playing clip as a voice with an anchor, a pair of game time and clip position from
 * which its present position is computed. Play and PlayOneShot create voices, and Refresh, called
 * then and on each Update, starts, updates or ends them on the backend. Changes of pitch or
 * looping move the anchors first, while volume, group gain and time scale are picked up by the
 * next Refresh.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/log/log.h"
#include "engine/loop/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Halted before the reset, since the voice holds the only id by which the backend can stop it.
  if (main) Halt(*main);
  main.reset();
  current = std::move(clip);
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!CanPlay("play")) return;
  if (!current) {
    Log::Warning("AudioSource on '{0}' has no clip to play", gameObject().name());
    return;
  }
  if (main) Halt(*main);
  const double now = time().timeAsDouble();
  // A delay is just an anchor in the future; until then the voice has no backend id.
  main = Voice{current, 1, false, now + std::max(delaySeconds, 0.0f), 0};
  // Refreshing now starts an undelayed clip without waiting for Update. A zero-length clip that
  // does not loop has already ended and is dropped.
  if (!Refresh(*main, now)) main.reset();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!clip) {
    Log::Warning("AudioSource on '{0}' was given no clip for a one-shot", gameObject().name());
    return;
  }
  const double now = time().timeAsDouble();
  oneShots.push_back({std::move(clip), std::max(volumeScale, 0.0f), true, now, 0});
  if (!Refresh(oneShots.back(), now)) oneShots.pop_back();
}

void AudioSource::Stop() {
  if (main) Halt(*main);
  main.reset();
  for (Voice& voice : oneShots) Halt(voice);
  oneShots.clear();
}

bool AudioSource::isPlaying() const {
  const double now = time().timeAsDouble();
  return (main && !Ended(*main, now)) || std::any_of(oneShots.begin(), oneShots.end(),
                                                     [&](const Voice& voice) { return !Ended(voice, now); });
}

float AudioSource::playbackSeconds() const {
  const double now = time().timeAsDouble();
  if (!main || Ended(*main, now)) return 0;
  const double seconds = ClipSeconds(*main, now);
  const double length = main->clip->lengthSeconds();
  return static_cast<float>(looping && length > 0 ? std::fmod(seconds, length) : seconds);
}

void AudioSource::SetLoop(bool value) {
  if (value == looping) return;
  // Must run under the old looping value, which wraps the position. A 3 s clip looped to 7 s is
  // restated at 1 s and plays 2 s more; left at 7 s it would end at once.
  Reanchor(time().timeAsDouble());
  looping = value;
}

void AudioSource::SetPitch(float value) {
  value = std::max(value, 0.0f);
  if (value == rate) return;
  // The time already played must be counted at the old rate, or the position would jump.
  Reanchor(time().timeAsDouble());
  rate = value;
}

void AudioSource::SetVolume(float value) { level = Mathf::Clamp01(value); }

void AudioSource::Update() {
  const double now = time().timeAsDouble();
  if (main && !Refresh(*main, now)) main.reset();
  std::erase_if(oneShots, [&](Voice& voice) { return !Refresh(voice, now); });
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource on '{0}' cannot {1} while inactive or disabled", gameObject().name(), what);
  return false;
}

double AudioSource::ClipSeconds(const Voice& voice, double now) const {
  // Anchored at clip second 1 and game second 10 with pitch 2, a voice is at 1 + 1.5 * 2 = 4 s at
  // game second 11.5.
  return voice.anchorClipSeconds + std::max(now - voice.anchorGameSeconds, 0.0) * rate;
}

bool AudioSource::Ended(const Voice& voice, double now) const {
  if (looping && !voice.oneShot) return false;
  // The first test keeps a delayed zero-length clip waiting until its start time.
  return now >= voice.anchorGameSeconds && ClipSeconds(voice, now) >= voice.clip->lengthSeconds();
}

VoiceSettings AudioSource::Settings(const Voice& voice) const {
  const float gain = level * voice.volumeScale * (group ? group->gain() : 1);
  // The time scale goes to the device only; ClipSeconds leaves it out because it measures game
  // time.
  return {gain, rate * time().timeScale(), looping && !voice.oneShot};
}

void AudioSource::Halt(Voice& voice) {
  // Id 0 means not started or already halted, so halting twice does no harm.
  if (voice.id) voice.backend->StopVoice(voice.id);
  voice.id = 0;
}

void AudioSource::Reanchor(double now) {
  auto restate = [&](Voice& voice) {
    // A voice still waiting keeps its start time and position.
    if (now < voice.anchorGameSeconds) return;
    double seconds = ClipSeconds(voice, now);
    const double length = voice.clip->lengthSeconds();
    if (looping && !voice.oneShot && length > 0) seconds = std::fmod(seconds, length);
    voice.anchorClipSeconds = seconds;
    voice.anchorGameSeconds = now;
  };
  if (main) restate(*main);
  for (Voice& voice : oneShots) restate(voice);
}

bool AudioSource::Refresh(Voice& voice, double now) {
  if (Ended(voice, now)) {
    Halt(voice);
    return false;
  }
  // Still waiting counts as alive, so the caller keeps the voice.
  if (now < voice.anchorGameSeconds) return true;
  const VoiceSettings settings = Settings(voice);
  if (!voice.id) {
    const double length = voice.clip->lengthSeconds();
    // A start time usually falls between frames, so the clip joins late: due at 2.00 s and seen at
    // 2.02 s, it starts 0.02 s in at pitch 1.
    const double offset =
        settings.loop && length > 0 ? std::fmod(ClipSeconds(voice, now), length) : ClipSeconds(voice, now);
    voice.backend = &CurrentAudioBackend();
    voice.id = voice.backend->StartVoice(voice.clip, static_cast<float>(offset), settings);
  } else if (settings != voice.told) {
    voice.backend->UpdateVoice(voice.id, settings);
  }
  // Remembered so that the backend hears only of changes.
  voice.told = settings;
  return true;
}

}  // namespace engine
