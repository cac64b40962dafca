#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace engine {
class Clock;
class World;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace sdk {

// The full-screen ad while it runs: a dark panel over every canvas of the game, catching every
// touch so the game behind it is not played, with a title, the placement, a countdown and a
// close button that appears at its close time. A tap on that button ends the ad; at its end
// time it ends by itself. Times are seconds of the clock given (the game's), read every frame.
// Main thread only.
class AdOverlay : public engine::Component {
 public:
  enum class Ending {
    ClosedByViewer,  // the close button was tapped
    RanOut,          // it reached its end
    Removed,         // its object was destroyed from outside
  };
  using Ended = std::function<void(Ending)>;

  struct Showing {  // what the ad shows, and when
    std::string title;      // "Advertisement", "Rewarded video"
    std::string placement;
    double closeButtonAt;   // clock seconds
    double endsAt;          // clock seconds
  };

  // Shows a new overlay. `ended` is called once, after the overlay has begun to go (it is
  // destroyed at the end of the frame), and may show the next one.
  static AdOverlay& Open(engine::World& world, const engine::Clock& clock, Showing showing, Ended ended);

  AdOverlay(const engine::Clock& clock, Showing showing, Ended ended);

  // Takes it down without telling anyone: its owner is going.
  void Dismiss();
  // The close button once it has appeared, while the ad is still on; nullptr otherwise.
  engine::ui::Button* closeButton() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void End(Ending ending);

  const engine::Clock& clock;
  Showing showing;
  Ended ended;
  engine::Ref<engine::GameObject> closeObject;
  engine::Ref<engine::ui::Text> countdown;
  long shownSeconds = -1;  // what the countdown says, so it is set only when it changes
};

}  // namespace sdk
