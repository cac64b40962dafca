#pragma once

union SDL_Event;

namespace engine {
class World;
}

namespace vorpelquist {

// The keyboard's text for the world's focused input fields: typed text goes in, Backspace
// erases, Return ends the edit. Whether the event was such a key or text for a focused field.
bool EnterText(engine::World& world, const SDL_Event& event);

}  // namespace vorpelquist
