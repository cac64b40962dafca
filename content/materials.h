#pragma once

#include <memory>
#include <string_view>

#include "engine/render/material.h"

namespace content {

using MaterialRef = std::shared_ptr<engine::Material>;

// The colours of one rider figure and its bike.
struct RiderPaint {
  MaterialRef suit, trim, helmet, face, bike;
};

// The colours of one environment's dressing.
struct EnvironmentPaint {
  MaterialRef ground, foliage, trunk, rock, accent, cloud;
};

// The shared materials of everything the race shows, made once: renderers share them, so a
// palette change shows everywhere. Lamps and the booster's arrows give off light of their own.
struct Palette {
  MaterialRef road, edgeStripe, edgeStripeAlt;
  MaterialRef wheel, chrome;
  MaterialRef boosterPad, boosterArrows;
  MaterialRef fanHousing, fanBlades;
  MaterialRef barrier, spikes;
  MaterialRef trickRamp, trickStripes;
  MaterialRef box;
  MaterialRef finishPosts, finishBanner;
  MaterialRef lightsHousing;
};

const Palette& Looks();
// Rider `rider` (0 the player, then the bots in template order) in figure `skin`: every rider
// has a bike colour of its own, and each of its figures a suit of its own. Any index is taken
// round the table.
const RiderPaint& RiderPaintOf(int rider, int skin);
// The dressing colours of the environment named `name` ("Meadow", "Canyon", "Glacier", "Dunes");
// another name gets the meadow's.
const EnvironmentPaint& EnvironmentPaintOf(std::string_view name);

}  // namespace content
