#pragma once

#include <memory>
#include <optional>

#include "core/di/injectable.h"
#include "core/utils/preferences_stored_value.h"
#include "engine/audio/audio_clip.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "sounds/sounds_view.h"

namespace sounds {

// The music, the sound effects and the player's two settings for them.
class ISounds {
 public:
  virtual ~ISounds() = default;

  // What is heard: the player's setting, and false while muted.
  virtual bool SoundsEnabled() const = 0;
  // The player's choice: stored, and heard once no mute holds.
  virtual void SetSoundsEnabled(bool value) = 0;
  virtual bool MusicEnabled() const = 0;
  virtual void SetMusicEnabled(bool value) = 0;
  virtual void PlayTheme(std::shared_ptr<const engine::AudioClip> clip) = 0;
  // Plays `clip` once at `volume` (0..1) and `pitch`, after `delaySeconds` when that is positive,
  // for `durationSeconds` counted from this call (negative, or longer than the clip: the whole
  // clip). Nothing plays without a clip or while sounds are off.
  virtual void PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume, float delaySeconds, float pitch,
                         float durationSeconds) = 0;
  // Silences music and sounds until the matching Unmute (an advertisement playing). Mutes nest:
  // the player's settings come back with the last Unmute, and a mute is never stored.
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
  // Reads the stored settings "music" and "sound", storing these defaults for keys never written,
  // and sets the mixer to match.
  virtual void ApplyDefaultSettings(bool music, bool sound) = 0;
};

// Plays through the SoundsView of the loaded scenes: its music source, its mixer (each setting
// drives one exposed volume: 0 dB on, -80 dB off) and its sound template.
class Sounds : public ISounds, public di::Injectable {
 public:
  static constexpr float kOnDb = 0;
  static constexpr float kOffDb = -80;

  // Finds the SoundsView; a game without one cannot start (std::logic_error).
  void PostConstruct() override;

  bool SoundsEnabled() const override;
  void SetSoundsEnabled(bool value) override;
  bool MusicEnabled() const override;
  void SetMusicEnabled(bool value) override;
  void PlayTheme(std::shared_ptr<const engine::AudioClip> clip) override;
  void PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume, float delaySeconds, float pitch,
                 float durationSeconds) override;
  void Mute() override;
  void Unmute() override;
  void ApplyDefaultSettings(bool music, bool sound) override;

  bool muted() const { return muteDepth > 0; }

 private:
  // The setting as stored; std::logic_error before ApplyDefaultSettings has made it.
  core::PreferencesStoredValue<bool>& Setting(std::optional<core::PreferencesStoredValue<bool>>& setting,
                                              const char* key) const;
  // The mixer volume of `parameter` for a setting, silent while muted.
  void ApplyVolume(const char* parameter, bool enabled);

  di::Inject<engine::World> world{this};
  di::Inject<engine::Preferences> preferences{this};
  engine::Ref<SoundsView> view;
  mutable std::optional<core::PreferencesStoredValue<bool>> musicEnabled;
  mutable std::optional<core::PreferencesStoredValue<bool>> soundsEnabled;
  int muteDepth = 0;  // Mute calls not yet matched by Unmute
};

}  // namespace sounds
