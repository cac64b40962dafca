/*
 * Turns a JSON description of notes into an audio clip. from_json checks the limits on pitch,
 * length, fades and volume and fills a SynthesisedClip; Render then computes the samples note by
 * note and relies on those checks. Errors are nlohmann exceptions that carry the offending JSON
 * value. Oscillator phase and noise state run on across notes within one Render, and start afresh
 * in the next.
 */
#include "sounds/synthesised_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sounds {
namespace {

using Wave = SynthesisedClip::Wave;

constexpr std::pair<std::string_view, Wave> kWaves[] = {
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};

[[noreturn]] void Refuse(const nlohmann::json& value, const std::string& why) {
  throw nlohmann::json::out_of_range::create(406, why, &value);
}

[[noreturn]] void WrongType(const nlohmann::json& value, const std::string& why) {
  throw nlohmann::json::type_error::create(302, why, &value);
}

// NaN has to be refused here, because the range checks that follow use < and >, which are both
// false for it.
double Number(const nlohmann::json& value, const char* what) {
  if (!value.is_number()) WrongType(value, std::string(what) + " must be a number, found " + value.type_name());
  const double number = value.get<double>();
  if (!std::isfinite(number)) Refuse(value, std::string(what) + " must be finite");
  return number;
}

// Zero passes as a rest; otherwise both limits are included, so 20 is accepted and 19.9 refused.
void CheckPitch(const nlohmann::json& value, double hz, const char* what) {
  if (hz != 0 && (hz < SynthesisedClip::kMinFrequencyHz || hz > SynthesisedClip::kMaxFrequencyHz))
    Refuse(value, std::string(what) + " must be 0 (a rest) or 20 to 20000 Hz, found " + value.dump());
}

// Names match exactly, so "Sine" is refused; a value that is not a string ends in the same error.
Wave ReadWave(const nlohmann::json& value) {
  if (value.is_string())
    for (const auto& [name, wave] : kWaves)
      if (value.get_ref<const std::string&>() == name) return wave;
  Refuse(value, "a note's \"wave\" must be \"sine\", \"square\", \"triangle\" or \"noise\", found " + value.dump());
}

// The default fades shrink to fit a very short note.
void ShrinkDefaultFades(SynthesisedClip::Note& note) {
  // Half the length each means that the two fades cannot overlap: a 0.004 s note gets at most
  // 0.002 s for each.
  note.attackSeconds = note.releaseSeconds = std::min(SynthesisedClip::kFadeSeconds, note.seconds / 2);
}

// {"hz": ..., "seconds": ..., ...}: every member known, the glide and the fades within the note.
SynthesisedClip::Note ReadNoteObject(const nlohmann::json& json) {
  SynthesisedClip::Note note;
  bool attackGiven = false, releaseGiven = false;
  // Members come in any order, so checks that involve more than one of them wait until after the
  // loop.
  for (const auto& [key, value] : json.items()) {
    if (key == "hz") {
      note.frequencyHz = Number(value, "a note's \"hz\"");
      CheckPitch(value, note.frequencyHz, "a note's \"hz\"");
    } else if (key == "seconds") {
      note.seconds = Number(value, "a note's \"seconds\"");
    } else if (key == "wave") {
      note.wave = ReadWave(value);
    } else if (key == "toHz") {
      note.toFrequencyHz = Number(value, "a note's \"toHz\"");
      CheckPitch(value, note.toFrequencyHz, "a note's \"toHz\"");
    } else if (key == "attackSeconds" || key == "releaseSeconds") {
      const double seconds = Number(value, "a note's fade");
      if (seconds < 0) Refuse(value, "a note's \"" + key + "\" must be 0 or more, found " + value.dump());
      const bool attack = key == "attackSeconds";
      (attack ? note.attackSeconds : note.releaseSeconds) = seconds;
      (attack ? attackGiven : releaseGiven) = true;
    } else {
      Refuse(json, "a note has no member \"" + key + "\"");
    }
  }
  if (!json.contains("hz") || !json.contains("seconds")) Refuse(json, "a note needs \"hz\" and \"seconds\"");
  if (!(note.seconds > 0)) Refuse(json, "a note's length must be positive, found " + json["seconds"].dump());
  // A "toHz" of 0 on a sounding note is accepted, and Render takes it as no glide.
  if (note.frequencyHz == 0 && note.toFrequencyHz != 0) Refuse(json, "a rest cannot glide");
  // A fade left out takes what the other leaves, up to its default.
  constexpr double kFade = SynthesisedClip::kFadeSeconds;
  // In a 1 s note with a given attack of 0.75 s, the release gets 0.25 s or kFade, whichever is
  // less. A given fade longer than the note leaves 0 for the other and is refused below.
  if (!attackGiven && !releaseGiven) ShrinkDefaultFades(note);
  else if (!attackGiven) note.attackSeconds = std::clamp(note.seconds - note.releaseSeconds, 0.0, kFade);
  else if (!releaseGiven) note.releaseSeconds = std::clamp(note.seconds - note.attackSeconds, 0.0, kFade);
  if (note.attackSeconds + note.releaseSeconds > note.seconds) Refuse(json, "a note's fades are longer than the note");
  return note;
}

// Accepts the short form [440, 0.5] as well as an object. The short form leaves the wave and the
// glide at the Note's defaults.
SynthesisedClip::Note ReadNote(const nlohmann::json& json) {
  SynthesisedClip::Note note;
  if (json.is_object()) {
    note = ReadNoteObject(json);
  } else if (json.is_array() && json.size() == 2) {
    note.frequencyHz = Number(json[0], "a note's frequency");
    note.seconds = Number(json[1], "a note's length");
    CheckPitch(json, note.frequencyHz, "a note's frequency");
    if (!(note.seconds > 0)) Refuse(json, "a note's length must be positive, found " + json[1].dump());
    ShrinkDefaultFades(note);
  } else {
    // Cut to 80 bytes so that a large value does not swell the message.
    WrongType(json, "a note must be [frequencyHz, seconds] or an object, found " + json.dump().substr(0, 80));
  }
  return note;
}

// White noise from a fixed seed (xorshift32), -1..1.
class Noise {
 public:
  // The state must not be 0, since shifting and xoring 0 gives 0 for ever; from a non-zero seed it
  // never gets there. The fixed seed makes a clip render to the same samples each time.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / static_cast<float>(UINT32_MAX) * 2 - 1;
  }

 private:
  std::uint32_t state = 0x9E3779B9u;
};

// One cycle of `wave` at `phase` (0..1 of the cycle).
double Cycle(Wave wave, double phase) {
  switch (wave) {
    case Wave::Square: return phase < 0.5 ? 1 : -1;
    // Starts at the top: phase 0 gives 1, 0.25 gives 0, 0.5 gives -1 and 0.75 gives 0 again.
    case Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
    // Serves the sine; noise does not come here, as Render handles it apart.
    default: return std::sin(2 * std::numbers::pi * phase);
  }
}

}  // namespace

void from_json(const nlohmann::json& json, SynthesisedClip& clip) {
  if (!json.is_object()) WrongType(json, std::string("a clip must be an object, found ") + json.type_name());
  // Filled apart and moved into clip at the end, so a refused description changes nothing. "name"
  // and "notes" are required: at() throws when either is missing.
  SynthesisedClip read;
  const nlohmann::json& name = json.at("name");
  if (!name.is_string() || name.get_ref<const std::string&>().empty() || name.get_ref<const std::string&>().size() > 256)
    WrongType(name, "a clip's \"name\" must be a text of 1 to 256 characters");
  read.name = name.get<std::string>();
  if (const auto rate = json.find("sampleRateHz"); rate != json.end()) {
    const double hz = Number(*rate, "\"sampleRateHz\"");
    // Comparing with the floor refuses 22050.5, so the cast to int below loses nothing.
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
  if (!notes.is_array() || notes.empty()) WrongType(notes, "a clip's \"notes\" must be a list of notes");
  if (notes.size() > SynthesisedClip::kMaxNotes) Refuse(notes, "a clip has more than 1024 notes");
  double seconds = 0;
  for (const auto& note : notes) {
    read.notes.push_back(ReadNote(note));
    seconds += read.notes.back().seconds;
    // Checked after each note, so an overlong list is given up early. The limit also bounds the
    // memory Render needs: 30 s at 48000 Hz is about 1.44 million samples.
    if (seconds > SynthesisedClip::kMaxSeconds) Refuse(notes, "a clip is longer than 30 s");
  }
  clip = std::move(read);
}

std::shared_ptr<const engine::AudioClip> SynthesisedClip::Render() const {
  std::vector<float> samples;
  Noise noise;
  double phase = 0;  // carried from note to note, so a repeated note does not click
  for (const Note& note : notes) {
    // Rounded to the nearest sample: 0.1 s at 22050 Hz gives 2205, while 0.00001 s at 48000 Hz
    // gives 0 and adds nothing.
    const auto count = static_cast<std::size_t>(std::lround(note.seconds * sampleRateHz));
    const double attack = note.attackSeconds * sampleRateHz;
    const double release = note.releaseSeconds * sampleRateHz;
    // Without a target the pitch holds. From 200 to 800 Hz over 3 samples the ratio is 4 to the
    // power 1/2, or 2, giving 200, 400 and 800: count - 1 steps land the last sample on the
    // target. A single sample has no step, and dividing by count - 1 would divide by zero.
    const double toHz = note.toFrequencyHz > 0 ? note.toFrequencyHz : note.frequencyHz;
    // An even glide to the ear: the same ratio of pitch each sample.
    const double glide = count > 1 && note.frequencyHz > 0 ? std::pow(toHz / note.frequencyHz, 1.0 / (count - 1)) : 1;
    double hz = note.frequencyHz;
    double filtered = 0;  // the noise's low-pass state
    for (std::size_t i = 0; i < count; ++i, hz *= glide) {
      // A rest writes silence and leaves the phase alone, so the next tone resumes where the last
      // one stopped.
      if (note.frequencyHz == 0) {
        samples.push_back(0);
        continue;
      }
      // With an attack of 4 samples the level rises 0, 0.25, 0.5, 0.75, 1. The release mirrors it
      // and reaches 0 on the last sample; the smallest of the two and 1 wins.
      const double in = attack > 0 ? i / attack : 1;
      const double out = release > 0 ? (count - 1 - i) / release : 1;
      const double envelope = std::min({1.0, in, out});
      double value;
      if (note.wave == Wave::Noise) {
        // One pole at the cut-off, scaled back to the loudness of the unfiltered noise.
        const double pole = 1 - std::exp(-2 * std::numbers::pi * hz / sampleRateHz);
        // For noise, hz is the cut-off: the higher it is, the closer pole gets to 1 and the more
        // of each new value comes through. It is worked out for each sample because hz may glide.
        filtered += pole * (noise.Next() - filtered);
        // Smoothing white noise this way scales its variance by pole / (2 - pole), which the
        // square root undoes: a pole of 0.5 gives a factor of about 1.73. The scaled value can
        // pass 1, hence the clamp.
        value = std::clamp(filtered * std::sqrt((2 - pole) / pole), -1.0, 1.0);
      } else {
        value = Cycle(note.wave, phase);
        // Advanced by the share of a cycle in one sample and wrapped below 1, as Cycle expects:
        // 12000 Hz at 48000 Hz steps through 0, 0.25, 0.5, 0.75 and back to 0.
        phase = std::fmod(phase + hz / sampleRateHz, 1.0);
      }
      samples.push_back(static_cast<float>(volume * envelope * value));
    }
  }
  if (samples.empty()) samples.push_back(0);  // a note shorter than a sample still makes a clip
  return std::make_shared<engine::AudioClip>(name, std::move(samples), 1, sampleRateHz);
}

}  // namespace sounds
