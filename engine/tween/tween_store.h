#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_state.h"

namespace engine::detail {

// The top-level tweens of one manager, in the order made (ids grow, so the list stays sorted by
// id). Handles find tweens here by id; a tween moved into a sequence or killed is no longer
// found. Slots are emptied during a frame and removed by Compact, so walking the list by index
// stays valid while callbacks add tweens.
class TweenStore {
 public:
  struct Slot {
    TweenId id;
    std::unique_ptr<TweenState> state;  // null once moved into a sequence
  };

  TweenState& Add(std::unique_ptr<TweenState> state);
  // The live top-level tween with `id`, or nullptr.
  TweenState* Find(TweenId id);
  // Moves a live top-level tween out, or returns nullptr.
  std::unique_ptr<TweenState> Take(TweenId id);
  // Drops the killed and the moved.
  void Compact();

  std::vector<Slot>& slots() { return list; }
  const std::vector<Slot>& slots() const { return list; }

 private:
  Slot* FindSlot(TweenId id);

  std::vector<Slot> list;
  TweenId lastId = 0;
};

}  // namespace engine::detail
