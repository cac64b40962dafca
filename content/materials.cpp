/*
 * Holds the race's colours as tables of shared materials, each built inside a function on its
 * first call and kept until the program ends. Callers get a const reference into a table and copy
 * the shared pointers they need, so two renderers given the same entry use one material object.
 * The pointers are const but the materials behind them are not, so a change to one reaches
 * everything that shares it. The lookups by index or name always return an entry.
 */
#include "content/materials.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::Color;

// Each call makes a separate material, even for a name used before, so sharing comes from keeping
// the result. The default black emission means no light of its own.
MaterialRef Make(std::string name, Color color, Color emission = Color::Black()) {
  return std::make_shared<engine::Material>(engine::Material{std::move(name), color, emission});
}

constexpr int kRiderColours = 6;  // bike colours, the player's first
constexpr int kSkins = 2;         // suits per rider

}  // namespace

const Palette& Looks() {
  // The designators must follow the order in which Palette declares its members, and a member left
  // out here would be a null pointer.
  static const Palette palette{
      .road = Make("Road", {0.24f, 0.25f, 0.28f}),
      .edgeStripe = Make("EdgeStripe", {0.95f, 0.95f, 0.92f}),
      .edgeStripeAlt = Make("EdgeStripeAlt", {0.9f, 0.15f, 0.12f}),
      .wheel = Make("Tyre", {0.08f, 0.08f, 0.09f}),
      .chrome = Make("Chrome", {0.75f, 0.77f, 0.8f}),
      .boosterPad = Make("BoosterPad", {0.1f, 0.18f, 0.35f}),
      .boosterArrows = Make("BoosterArrows", {0.2f, 0.85f, 1}, {0.1f, 0.6f, 0.9f}),
      .fanHousing = Make("FanHousing", {0.55f, 0.58f, 0.62f}),
      .fanBlades = Make("FanBlades", {0.9f, 0.9f, 0.95f}),
      .barrier = Make("Barrier", {0.9f, 0.2f, 0.15f}),
      .spikes = Make("Spikes", {0.35f, 0.35f, 0.38f}),
      .trickRamp = Make("TrickRamp", {0.95f, 0.6f, 0.1f}),
      .trickStripes = Make("TrickStripes", {0.15f, 0.1f, 0.3f}),
      .box = Make("Box", {0.72f, 0.5f, 0.28f}),
      .finishPosts = Make("FinishPosts", {0.95f, 0.95f, 0.95f}),
      .finishBanner = Make("FinishBanner", {0.1f, 0.1f, 0.1f}),
      .lightsHousing = Make("LightsHousing", {0.12f, 0.12f, 0.13f}),
  };
  return palette;
}

const RiderPaint& RiderPaintOf(int rider, int skin) {
  static const auto paints = [] {
    const std::array<Color, kRiderColours> bikes{Color{0.95f, 0.3f, 0.1f}, Color{0.15f, 0.45f, 0.95f},
                                                 Color{0.2f, 0.75f, 0.3f}, Color{0.95f, 0.8f, 0.1f},
                                                 Color{0.7f, 0.25f, 0.85f}, Color{0.1f, 0.75f, 0.8f}};
    const std::array<Color, kSkins> suits{Color{0.95f, 0.95f, 0.97f}, Color{0.12f, 0.12f, 0.16f}};
    const std::array<Color, kSkins> trims{Color{0.15f, 0.15f, 0.18f}, Color{0.9f, 0.85f, 0.2f}};
    // One row per bike colour and one column per suit, 12 entries in all; rider 1 in skin 1 is at
    // 1 * 2 + 1 = 3.
    std::array<RiderPaint, kRiderColours * kSkins> table;
    for (int r = 0; r < kRiderColours; ++r)
      for (int s = 0; s < kSkins; ++s) {
        const std::string name = "Rider" + std::to_string(r) + "Skin" + std::to_string(s);
        // The helmet wears the bike's colour in the first figure, the suit's in the other.
        table[r * kSkins + s] = {Make(name + "Suit", suits[s]), Make(name + "Trim", trims[s]),
                                 Make(name + "Helmet", s == 0 ? bikes[r] : suits[s]),
                                 Make(name + "Face", {0.93f, 0.74f, 0.6f}), Make(name + "Bike", bikes[r])};
      }
    return table;
  }();
  // In C++ the remainder of a negative number is negative or zero, hence the second step: -1 gives
  // -1, then 5, the last colour, while 7 gives 1.
  const int r = (rider % kRiderColours + kRiderColours) % kRiderColours;
  const int s = (skin % kSkins + kSkins) % kSkins;
  return paints[r * kSkins + s];
}

const EnvironmentPaint& EnvironmentPaintOf(std::string_view name) {
  struct Named {
    std::string_view name;
    EnvironmentPaint paint;
  };
  // The paints are filled by position: ground, foliage, trunk, rock, accent, cloud. What a slot
  // holds differs by environment: the accent is the house, the cactus or, on the glacier, the
  // rock, whose own slot there holds the ice.
  static const std::array<Named, 4> paints{{
      {"Meadow", {Make("MeadowGround", {0.35f, 0.62f, 0.3f}), Make("MeadowLeaves", {0.2f, 0.5f, 0.2f}),
                  Make("MeadowTrunk", {0.42f, 0.28f, 0.16f}), Make("MeadowRock", {0.55f, 0.55f, 0.52f}),
                  Make("MeadowHouse", {0.85f, 0.75f, 0.6f}), Make("MeadowCloud", {1, 1, 1})}},
      {"Canyon", {Make("CanyonGround", {0.72f, 0.42f, 0.25f}), Make("CanyonScrub", {0.45f, 0.5f, 0.25f}),
                  Make("CanyonWood", {0.4f, 0.3f, 0.2f}), Make("CanyonRock", {0.65f, 0.32f, 0.2f}),
                  Make("CanyonCactus", {0.3f, 0.55f, 0.3f}), Make("CanyonCloud", {1, 0.96f, 0.92f})}},
      {"Glacier", {Make("GlacierGround", {0.88f, 0.93f, 0.97f}), Make("GlacierPines", {0.15f, 0.35f, 0.3f}),
                   Make("GlacierTrunk", {0.35f, 0.25f, 0.2f}), Make("GlacierIce", {0.6f, 0.82f, 0.95f}),
                   Make("GlacierRock", {0.45f, 0.5f, 0.55f}), Make("GlacierCloud", {0.95f, 0.97f, 1})}},
      {"Dunes", {Make("DunesGround", {0.9f, 0.78f, 0.5f}), Make("DunesPalms", {0.3f, 0.55f, 0.25f}),
                 Make("DunesTrunk", {0.55f, 0.4f, 0.25f}), Make("DunesSand", {0.85f, 0.7f, 0.42f}),
                 Make("DunesCactus", {0.35f, 0.6f, 0.3f}), Make("DunesCloud", {1, 1, 0.97f})}},
  }};
  for (const Named& named : paints)
    if (named.name == name) return named.paint;
  // The fallback is whichever entry stands first, so the meadow must stay at the head of the
  // table.
  return paints[0].paint;
}

}  // namespace content
