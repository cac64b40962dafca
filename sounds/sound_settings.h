#pragma once

#include "core/services/inspector_settings.h"
#include "sounds/sound_settings_data.h"

namespace sounds {

// The sound settings record, loaded when the service is made. A malformed record is logged, once,
// and leaves no data, as a missing one does.
class SoundSettings : public core::LoggedInspectorSettings<SoundSettingsData> {};

}  // namespace sounds
