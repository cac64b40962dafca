#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The game screen's race overlay under `hud` (a UI object below the canvas): the progress bar at
// the top, the race timer under it and the start graphic with its count labels in the middle.
// Nothing of it catches the pointer, so it never blocks the steering.
void BuildHud(engine::GameObject& hud);

}  // namespace content
