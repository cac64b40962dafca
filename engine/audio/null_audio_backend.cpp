/*
 * Records voices in a map by id without playing them; they stay until stopped, even past their
 * clip's end.
 */
#include "engine/audio/null_audio_backend.h"

#include <utility>

namespace engine {
VoiceId NullAudioBackend::StartVoice(std::shared_ptr<const AudioClip> clip, float offsetSeconds,
                                     const VoiceSettings& settings) {
  // Incremented before use, so the first id is 1 and 0 stays free for no voice.
  playing.emplace(++lastId, Voice{std::move(clip), offsetSeconds, settings});
  return lastId;
}

void NullAudioBackend::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  if (auto found = playing.find(voice); found != playing.end()) found->second.settings = settings;
}

void NullAudioBackend::StopVoice(VoiceId voice) { playing.erase(voice); }

}  // namespace engine
