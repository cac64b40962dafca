#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays clips through the current audio backend, keeping the game's account of them on game time:
// a clip lasts lengthSeconds / pitch game seconds, and isPlaying() turns false when a clip that
// does not loop has ended. The device hears pitch × the time scale, so it keeps in step with game
// time, and volume × the output group's gain. One-shots play over the clip, each to its end.
// Disabling the component or deactivating its object stops everything.
//
// Asking an inactive or disabled source to play, or one without a clip, is content gone wrong:
// a warning, and nothing plays. Setters clamp: volume to 0..1, pitch to 0 or more.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return current; }
  void SetClip(std::shared_ptr<const AudioClip> clip);  // stops the clip playing (not the one-shots)

  void Play();                           // the clip from its start, restarting it if it plays
  void PlayDelayed(float delaySeconds);  // the clip from its start after `delaySeconds` of game time
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);  // once, never looping
  void Stop();  // the clip and every one-shot

  // The clip playing or waiting out its delay, or a one-shot still sounding.
  bool isPlaying() const;
  float playbackSeconds() const;  // where the clip is, in seconds of the clip; 0 when it is not playing

  bool loop() const { return looping; }
  void SetLoop(bool value);  // turned off while playing, the clip plays to the end of its round
  float pitch() const { return rate; }
  void SetPitch(float value);
  float volume() const { return level; }  // 0..1
  void SetVolume(float value);
  const AudioMixerGroup* outputGroup() const { return group; }
  void SetOutputGroup(const AudioMixerGroup* value) { group = value; }  // nullptr: the device at full gain

  void OnDisable() override { Stop(); }
  void Update() override;  // starts delayed clips, ends finished ones, passes changes to the device
  // A silent source has nothing to do each frame, so a headless run waiting on the network may
  // sleep with one in the scene.
  bool HasFrameWork() const override { return main.has_value() || !oneShots.empty(); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1;
    bool oneShot = false;
    double anchorGameSeconds = 0;  // when the voice was at anchorClipSeconds (or will start)
    double anchorClipSeconds = 0;
    AudioBackend* backend = nullptr;  // the backend it started on, once started
    VoiceId id = 0;
    VoiceSettings told{};
  };

  bool CanPlay(const char* what) const;
  double ClipSeconds(const Voice& voice, double now) const;
  bool Ended(const Voice& voice, double now) const;
  VoiceSettings Settings(const Voice& voice) const;
  static void Halt(Voice& voice);
  // Restates the clip's position from `now` on, before a change of pitch or looping.
  void Reanchor(double now);
  // Starts, updates or ends `voice` at `now`; false once it has ended.
  bool Refresh(Voice& voice, double now);

  std::shared_ptr<const AudioClip> current;
  std::optional<Voice> main;  // the clip, while it plays or waits
  std::vector<Voice> oneShots;
  const AudioMixerGroup* group = nullptr;
  bool looping = false;
  float rate = 1;
  float level = 1;
};

}  // namespace engine
