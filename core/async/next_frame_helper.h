#pragma once

#include <deque>
#include <functional>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace core {

// The next-frame queue: a first-in first-out list of jobs, each stamped with the frame it was
// queued in, run by the Update of one hidden, persistent object. A job queued during frame N runs
// in frame N + 1, one queued between frames in the next frame; a job queued while the queue runs
// waits for the frame after. Main thread only, unlocked.
class NextFrameHelper final : public engine::Component {
 public:
  struct Job {
    int frame;  // the engine frame it was queued in
    std::function<void()> action;
  };

  // Queues `action` for the next frame. Before any helper exists the job waits for the first one.
  static void Enqueue(std::function<void()> action);
  // Makes the hidden object that runs the queue, kept across scene loads, replacing any earlier
  // helper. Returns the object, which other per-world services may share.
  static engine::GameObject& CreateIn(engine::World& world);
  // Destroys the current helper, if any. Pending jobs are dropped with it (the tasks waiting in
  // them are destroyed, never resumed): they belong to the
  // world it ran in.
  static void DestroyCurrent();

  // The destructor, unlike OnDestroy, runs even for an object that never woke.
  ~NextFrameHelper() override;

  void Update() override;
  bool HasFrameWork() const override { return !queue().empty(); }

 private:
  static std::deque<Job>& queue();
  static NextFrameHelper* current;
};

}  // namespace core
