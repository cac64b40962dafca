#include "core/async/next_frame_helper.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace core {
namespace {

// The stamp of a job queued before any helper exists: it equals no frame, so the first pass
// runs it.
constexpr int kBeforeAnyHelper = std::numeric_limits<int>::min();

}  // namespace

NextFrameHelper* NextFrameHelper::current = nullptr;

std::deque<NextFrameHelper::Job>& NextFrameHelper::queue() {
  static std::deque<Job> jobs;  // lives as long as the process
  return jobs;
}

void NextFrameHelper::Enqueue(std::function<void()> action) {
  // currentFrame() is the frame under way or, between frames, the one that ended: either way the
  // job's frame is over before the next pass can run it.
  const int frame = current ? current->time().currentFrame() : kBeforeAnyHelper;
  queue().push_back({frame, std::move(action)});
}

engine::GameObject& NextFrameHelper::CreateIn(engine::World& world) {
  DestroyCurrent();
  engine::GameObject& hidden = world.Create("[NextFrameHelper]");
  world.DontDestroyOnLoad(hidden);
  current = &hidden.AddComponent<NextFrameHelper>();
  return hidden;
}

void NextFrameHelper::DestroyCurrent() {
  if (current) current->world().DestroyImmediate(current->gameObject());
}

void NextFrameHelper::Update() {
  const int frame = time().currentFrame();
  auto& jobs = queue();
  while (!jobs.empty() && jobs.front().frame != frame) {
    Job job = std::move(jobs.front());
    jobs.pop_front();
    // Like the main-thread queue: one failing job is logged and the others still run.
    try {
      if (job.action) job.action();
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }
}

NextFrameHelper::~NextFrameHelper() {
  if (current != this) return;
  current = nullptr;
  // The dropped jobs destroy the tasks waiting in them, whose locals may queue more: drop in
  // rounds, never clearing the queue while it is being added to.
  while (!queue().empty()) {
    const std::deque<Job> dropped = std::exchange(queue(), {});
  }
}

}  // namespace core
