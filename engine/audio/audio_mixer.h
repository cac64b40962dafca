#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A group of sources whose volume the mixer sets. Owned by its mixer, which must outlive the
// sources sent to it.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::string volumeParameter, float volumeDb)
      : groupName(std::move(name)), parameter(std::move(volumeParameter)), decibels(volumeDb) {}

  const std::string& name() const { return groupName; }
  const std::string& volumeParameter() const { return parameter; }  // empty when not exposed
  float volumeDb() const { return decibels; }
  float gain() const;  // linear: 1 at 0 dB, 0 at the floor of -80 dB

 private:
  friend class AudioMixer;

  std::string groupName;
  std::string parameter;
  float decibels;
};

// Volumes of groups of sources in decibels, set by exposed parameter names, as the sound settings
// do: SetFloat("music", -80) silences every source sent to the group the "music" parameter drives.
// Volumes are clamped to -80..20 dB; -80 dB is silence.
class AudioMixer {
 public:
  static constexpr float kMinVolumeDb = -80;
  static constexpr float kMaxVolumeDb = 20;

  // A group at `volumeDb`, its volume exposed as `volumeParameter` unless that is empty. Throws
  // std::invalid_argument when the group or the parameter name is taken.
  AudioMixerGroup& AddGroup(std::string name, std::string volumeParameter = {}, float volumeDb = 0);
  AudioMixerGroup* FindGroup(std::string_view name) const;  // nullptr when there is none

  // Both return false, and change nothing, for a name no group exposes.
  bool SetFloat(std::string_view parameter, float valueDb);
  bool GetFloat(std::string_view parameter, float& valueDb) const;

 private:
  AudioMixerGroup* FindParameter(std::string_view parameter) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups;  // stable addresses for the sources
};

}  // namespace engine
