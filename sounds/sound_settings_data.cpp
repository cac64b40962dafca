/*
 * Builds the sound settings from JSON, checking the flags and rendering each clip to samples while
 * the record loads. Playing a sound later therefore needs no synthesis, and a bad note shows up at
 * load time.
 */
#include "sounds/sound_settings_data.h"

#include <string>

#include <nlohmann/json.hpp>

#include "sounds/synthesised_clip.h"

namespace sounds {
namespace {

// An absent key leaves the flag at its default, but a null is refused, unlike for a clip.
void ReadFlag(const nlohmann::json& json, const char* key, bool& flag) {
  const auto found = json.find(key);
  if (found == json.end()) return;
  if (!found->is_boolean())
    throw nlohmann::json::type_error::create(
        302, "\"" + std::string(key) + "\" must be true or false, found " + found->type_name(), &*found);
  flag = found->get<bool>();
}

std::shared_ptr<const engine::AudioClip> ReadClip(const nlohmann::json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return nullptr;
  // The conversion checks the whole description, so Render works on notes already within their
  // limits.
  return found->get<SynthesisedClip>().Render();
}

}  // namespace

void from_json(const nlohmann::json& json, SoundSettingsData& data) {
  if (!json.is_object())
    throw nlohmann::json::type_error::create(302, std::string("expected an object, found ") + json.type_name(), &json);
  // Filled apart and moved at the end, so a throw leaves the caller's data as it was.
  SoundSettingsData read;
  ReadFlag(json, "musicEnabled", read.musicEnabled);
  ReadFlag(json, "soundEnabled", read.soundEnabled);
  ReadFlag(json, "vibrationsEnabled", read.vibrationsEnabled);
  read.music = ReadClip(json, "music");
  read.tap = ReadClip(json, "tap");
  read.whoosh = ReadClip(json, "whoosh");
  read.boost = ReadClip(json, "boost");
  read.crash = ReadClip(json, "crash");
  read.finish = ReadClip(json, "finish");
  data = std::move(read);
}

}  // namespace sounds
