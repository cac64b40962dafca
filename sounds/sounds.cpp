/*
 * Plays music and one-shot sounds through the SoundsView and keeps the player's two stored
 * settings in step with the mixer volumes. PostConstruct finds the view, then ApplyDefaultSettings
 * must create the settings before they are read or changed. Mutes are counted separately, so they
 * silence the mixer without touching what is stored.
 */
#include "sounds/sounds.h"

#include <stdexcept>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sounds/sound_object.h"
#include "sounds/sounds_view.h"

namespace sounds {

void Sounds::PostConstruct() {
  view = world->FindObjectOfType<SoundsView>(true);
  if (!view) throw std::logic_error("Sounds: no SoundsView in the loaded scenes to play through");
}

core::PreferencesStoredValue<bool>& Sounds::Setting(std::optional<core::PreferencesStoredValue<bool>>& setting,
                                                    const char* key) const {
  if (!setting) throw std::logic_error(std::string("Sounds: the setting \"") + key + "\" is read before ApplyDefaultSettings");
  return *setting;
}

// While muted this is false without reading the setting, so it cannot throw even before
// ApplyDefaultSettings.
bool Sounds::SoundsEnabled() const { return !muted() && Setting(soundsEnabled, "sound").Value(); }
void Sounds::SetSoundsEnabled(bool value) { Setting(soundsEnabled, "sound").SetValue(value); }
bool Sounds::MusicEnabled() const { return !muted() && Setting(musicEnabled, "music").Value(); }
void Sounds::SetMusicEnabled(bool value) { Setting(musicEnabled, "music").SetValue(value); }

void Sounds::ApplyDefaultSettings(bool music, bool sound) {
  // The callback takes the setting's value to its own mixer volume, so the setters above need not
  // touch the mixer.
  musicEnabled.emplace(*preferences, "music", [this](bool on) { ApplyVolume(SoundsView::kMusicParameter, on); },
                       music);
  soundsEnabled.emplace(*preferences, "sound", [this](bool on) { ApplyVolume(SoundsView::kSoundParameter, on); },
                        sound);
}

void Sounds::ApplyVolume(const char* parameter, bool enabled) {
  // The mute is checked here too, so switching music on during a mute leaves it at -80 dB until
  // the last Unmute.
  if (view) view->mixer().SetFloat(parameter, enabled && !muted() ? kOnDb : kOffDb);
}

void Sounds::Mute() {
  // Only the outermost mute has to move the volumes; nested ones just raise the count.
  if (++muteDepth > 1) return;
  ApplyVolume(SoundsView::kSoundParameter, false);
  ApplyVolume(SoundsView::kMusicParameter, false);
}

void Sounds::Unmute() {
  // One more unmute than mutes has nothing to give back.
  if (muteDepth == 0 || --muteDepth > 0) return;
  // The depth is already 0 here, so ApplyVolume no longer sees a mute. After two Mutes, the first
  // Unmute leaves a depth of 1 and returns above; the second gets here.
  ApplyVolume(SoundsView::kSoundParameter, Setting(soundsEnabled, "sound").Value());
  ApplyVolume(SoundsView::kMusicParameter, Setting(musicEnabled, "music").Value());
}

void Sounds::PlayTheme(std::shared_ptr<const engine::AudioClip> clip) {
  if (!view) return;
  view->source().SetClip(std::move(clip));
  // The parameter was moved from, so the source is asked whether it has a clip.
  if (view->source().clip()) view->source().Play();
}

void Sounds::PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume, float delaySeconds, float pitch,
                       float durationSeconds) {
  if (!clip || !view || !SoundsEnabled()) return;
  engine::GameObject& object = view->soundPrefab().Instantiate(*world, &view->transform());
  auto* sound = object.GetComponent<SoundObject>();
  // For a 2 s clip, -1 and 5 both become 2, while 0.5 stays and cuts the sound short.
  if (durationSeconds < 0 || durationSeconds > clip->lengthSeconds()) durationSeconds = clip->lengthSeconds();
  sound->time = durationSeconds;
  // Moved only now, since the length was still needed above. The source pointer is set by
  // SoundObject::Awake, which must have run by this point.
  sound->source->SetClip(std::move(clip));
  sound->source->SetVolume(volume);
  sound->source->SetPitch(pitch);
  sound->removeOnEnd = true;
  if (delaySeconds > 0)
    sound->source->PlayDelayed(delaySeconds);
  else
    sound->source->Play();
}

}  // namespace sounds
