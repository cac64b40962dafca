/*
 * Picks the clip of a race moment from the settings record and hands it to ISounds; without a
 * record it does nothing.
 */
#include "sounds/race_sounds.h"

namespace sounds {

void RaceSounds::Play(RaceMoment moment) {
  const auto& data = settings->Data();
  if (!data) return;
  std::shared_ptr<const engine::AudioClip> clip;
  switch (moment) {
    case RaceMoment::TakeOff: clip = data->whoosh; break;
    case RaceMoment::Boost: clip = data->boost; break;
    case RaceMoment::Crash: clip = data->crash; break;
    case RaceMoment::Finish: clip = data->finish; break;
  }
  // A null clip needs no check here, since PlaySound ignores it.
  sounds->PlaySound(std::move(clip), 1, 0, 1, -1);
}

}  // namespace sounds
