#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace sdk {

// The network's banner: a thin strip across the bottom (or top) of the screen, over the game's canvases
// and under a full-screen ad, kept across scene loads. It only shows: touches pass through it,
// so it never steals the steering. Destroy the object returned to take it down.
engine::GameObject& ShowBannerStrip(engine::World& world, bool atTop);

}  // namespace sdk
