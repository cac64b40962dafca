#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The game screen's race overlay under `hud`: the race timer and the start graphic with its
// count labels.
void BuildHud(engine::GameObject& hud);

}  // namespace content
