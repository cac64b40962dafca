#include "sounds/synthesised_clip.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace sounds {
namespace {

constexpr double kFadeSeconds = 0.005;

[[noreturn]] void Refuse(const nlohmann::json& value, const std::string& why) {
  throw nlohmann::json::out_of_range::create(406, why, &value);
}

double Number(const nlohmann::json& value, const char* what) {
  if (!value.is_number())
    throw nlohmann::json::type_error::create(302, std::string(what) + " must be a number, found " + value.type_name(),
                                             &value);
  const double number = value.get<double>();
  if (!std::isfinite(number)) Refuse(value, std::string(what) + " must be finite");
  return number;
}

SynthesisedClip::Note ReadNote(const nlohmann::json& json) {
  if (!json.is_array() || json.size() != 2)
    throw nlohmann::json::type_error::create(302, "a note must be [frequencyHz, seconds], found " + json.dump(), &json);
  SynthesisedClip::Note note{Number(json[0], "a note's frequency"), Number(json[1], "a note's length")};
  if (note.frequencyHz != 0 &&
      (note.frequencyHz < SynthesisedClip::kMinFrequencyHz || note.frequencyHz > SynthesisedClip::kMaxFrequencyHz))
    Refuse(json, "a note's frequency must be 0 (a rest) or 20 to 20000 Hz, found " + json[0].dump());
  if (!(note.seconds > 0)) Refuse(json, "a note's length must be positive, found " + json[1].dump());
  return note;
}

}  // namespace

void from_json(const nlohmann::json& json, SynthesisedClip& clip) {
  if (!json.is_object())
    throw nlohmann::json::type_error::create(302, std::string("a clip must be an object, found ") + json.type_name(),
                                             &json);
  SynthesisedClip read;
  const nlohmann::json& name = json.at("name");
  if (!name.is_string() || name.get_ref<const std::string&>().empty() || name.get_ref<const std::string&>().size() > 256)
    throw nlohmann::json::type_error::create(302, "a clip's \"name\" must be a text of 1 to 256 characters", &name);
  read.name = name.get<std::string>();
  if (const auto rate = json.find("sampleRateHz"); rate != json.end()) {
    const double hz = Number(*rate, "\"sampleRateHz\"");
    if (hz != std::floor(hz) || hz < SynthesisedClip::kMinSampleRateHz || hz > SynthesisedClip::kMaxSampleRateHz)
      Refuse(*rate, "\"sampleRateHz\" must be a whole number from 8000 to 48000");
    read.sampleRateHz = static_cast<int>(hz);
  }
  if (const auto volume = json.find("volume"); volume != json.end()) {
    const double level = Number(*volume, "\"volume\"");
    if (level < 0 || level > 1) Refuse(*volume, "\"volume\" must be from 0 to 1");
    read.volume = static_cast<float>(level);
  }
  const nlohmann::json& notes = json.at("notes");
  if (!notes.is_array() || notes.empty())
    throw nlohmann::json::type_error::create(302, "a clip's \"notes\" must be a list of notes", &notes);
  if (notes.size() > SynthesisedClip::kMaxNotes) Refuse(notes, "a clip has more than 1024 notes");
  double seconds = 0;
  for (const auto& note : notes) {
    read.notes.push_back(ReadNote(note));
    seconds += read.notes.back().seconds;
    if (seconds > SynthesisedClip::kMaxSeconds) Refuse(notes, "a clip is longer than 30 s");
  }
  clip = std::move(read);
}

std::shared_ptr<const engine::AudioClip> SynthesisedClip::Render() const {
  std::vector<float> samples;
  double phase = 0;  // carried from note to note, so a repeated note does not click
  for (const Note& note : notes) {
    const auto count = static_cast<std::size_t>(std::lround(note.seconds * sampleRateHz));
    const double fade = std::min(kFadeSeconds * sampleRateHz, count / 2.0);
    const double step = 2 * std::numbers::pi * note.frequencyHz / sampleRateHz;
    for (std::size_t i = 0; i < count; ++i) {
      const double edge = std::min<double>(i, count - 1 - i);
      const double envelope = fade > 0 ? std::min(1.0, edge / fade) : 1.0;
      samples.push_back(note.frequencyHz > 0 ? static_cast<float>(volume * envelope * std::sin(phase)) : 0.0f);
      phase = std::fmod(phase + step, 2 * std::numbers::pi);
    }
  }
  if (samples.empty()) samples.push_back(0);  // a note shorter than a sample still makes a clip
  return std::make_shared<engine::AudioClip>(name, std::move(samples), 1, sampleRateHz);
}

}  // namespace sounds
