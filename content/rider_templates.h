#pragma once

#include "content/rider_tuning.h"
#include "engine/scene/template.h"

namespace content {

// Registers the riders' templates under the tuning's names: the first is the player's
// ("Riders/Player"), every later one a bot's. Each rider is laid out the same way:
//
//   root            body, speeds, path follower, controller, view (layer "Rider")
//   └ Movement      slides across the road (local y)
//     └ Rotation    turns in the air
//       ├ BottomAnchor   5 cm above the road; its right axis points down, forward ahead; the
//       │                landing's dust ("Effects/Dust", when registered first) is copied here
//       ├ Body           the rider's box
//       ├ Visual         upright (AddUprightChild), posed by its RiderPose: the bike (frame, wheels,
//       │                handlebar) and under Skins the rider figures (torso with head and arms,
//       │                legs), each with its animator; the first figure shows, the others are
//       │                the debug panel's, each in colours of its own (RiderPaintOf)
//       ├ Trail          the speed trail of a forward boost, hidden when none runs
//       └ (player) camera anchors, the four pusher zones and the wind lines of the flight
//
// The root takes the road's path frame (right down into the road, up across it), so sizes below
// are (height, width, length).
void RegisterRiderTemplates(engine::TemplateRegistry& registry, const RiderTuningData& tuning);

}  // namespace content
