#pragma once

namespace engine {
class World;
}

namespace content {

// The project's physics layers. Rider templates, areas and the race code name them by these
// numbers; 0..7 are the engine's built-in and spare layers.
namespace Layers {
constexpr int WithAll = 8;        // loose boxes: they collide with everything
constexpr int Road = 9;           // road surfaces: the riders' ground ray looks for them
constexpr int Rider = 10;         // the riders' bodies
constexpr int Obstacle = 11;      // solid level objects (failing solids, boxes still in their stack)
constexpr int LevelTrigger = 12;  // the trigger zones of level objects: boosters, fans, finish, ...
constexpr int Pusher = 13;        // the player's pusher zones
constexpr int DeadCharacter = 14; // riders that have won or died
}  // namespace Layers

// Names the project's layers on `world` and sets its collision matrix: a pusher zone, a child of
// the player's rider, touches other riders only (never the level's triggers, which would see
// the player a second time through it); the level's triggers see riders only; a rider that has
// won or died touches only the road and the built-in layers.
void ApplyPhysicsLayers(engine::World& world);

}  // namespace content
