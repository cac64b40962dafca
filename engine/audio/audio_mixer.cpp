/*
 * Keeps group volumes in decibels and turns them into linear gain when asked. Groups are found by
 * linear search, by name or by exposed parameter, and both are checked for duplicates before a
 * group is added.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/math/mathf.h"

namespace engine {

float AudioMixerGroup::gain() const {
  // -20 dB gives 0.1 and 20 dB gives 10. The formula would still give 0.0001 at -80 dB, so the
  // floor is made exactly 0.
  return decibels <= AudioMixer::kMinVolumeDb ? 0 : std::pow(10.0f, decibels / 20);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string volumeParameter, float volumeDb) {
  if (FindGroup(name))
    throw std::invalid_argument(fmt::format("AudioMixer: the group '{}' is already there", name));
  // Unexposed groups all have an empty parameter, so that one may repeat.
  if (!volumeParameter.empty() && FindParameter(volumeParameter))
    throw std::invalid_argument(
        fmt::format("AudioMixer: the parameter '{}' is already exposed", volumeParameter));
  groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), std::move(volumeParameter),
                                                     Mathf::Clamp(volumeDb, kMinVolumeDb, kMaxVolumeDb)));
  return *groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups)
    if (group->name() == name) return group.get();
  return nullptr;
}

AudioMixerGroup* AudioMixer::FindParameter(std::string_view parameter) const {
  // An empty query must match nothing, or it would find the first unexposed group.
  for (const auto& group : groups)
    if (!parameter.empty() && group->volumeParameter() == parameter) return group.get();
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
  AudioMixerGroup* group = FindParameter(parameter);
  // An out-of-range value is clamped and still counts as set.
  if (group) group->decibels = Mathf::Clamp(valueDb, kMinVolumeDb, kMaxVolumeDb);
  return group != nullptr;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
  const AudioMixerGroup* group = FindParameter(parameter);
  if (group) valueDb = group->volumeDb();
  return group != nullptr;
}

}  // namespace engine
