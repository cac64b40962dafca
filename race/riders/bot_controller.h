#pragma once

#include "race/riders/character_controller.h"

namespace race {

// A bot's rider: the controller as it is.
class BotController : public CharacterController {};

}  // namespace race
