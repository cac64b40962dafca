#pragma once

#include "presentation/character_view.h"

namespace presentation {

// A bot's view: the rider's view as it is; its movement part leans it while it slides.
class BotView : public CharacterView {};

}  // namespace presentation
