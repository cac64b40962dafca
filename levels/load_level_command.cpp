#include "levels/load_level_command.h"

#include <memory>

#include "core/async/async_tools.h"
#include "engine/log/log.h"
#include "engine/loop/task.h"
#include "levels/level_view_preparer.h"

namespace levels {
namespace {

// Parameters live in the coroutine's frame, so it needs nothing of the command that started it:
// the command has finished when the delay begins.
engine::Task<> AnnounceAfter(float delaySeconds, std::shared_ptr<LevelReadyToStart> ready, Level level) {
  co_await core::AsyncTools::GetAwaiter(delaySeconds);
  ready->Dispatch(level);
}

// Tied to the command: it is never resumed once the command is gone.
engine::Task<> ReleaseAfter(float delaySeconds, di::Command& command) {
  co_await core::AsyncTools::GetAwaiter(delaySeconds);
  command.Release();
}

}  // namespace

void LoadLevelCommand::Execute() {
  Retain();
  const Level loaded = *level;
  engine::Log::Info("<color=green>Loading level {0} with id: {1}, area: {2} </color>", loaded.LevelNumber(),
                    loaded.Config()->LevelId, loaded.Config()->AreaId);
  levelParent->SetLevel(loaded);
  if (binder->HasBinding<ILevelViewPreparer>()) binder->GetInstance<ILevelViewPreparer>()->PrepareView();
  auto ready = levelReadyToStart.shared();
  const float delaySeconds = config->LevelSettings->LevelLoadingDelay;
  Release();  // the PrepareLevel list goes on now; this command may be gone after it
  AnnounceAfter(delaySeconds, std::move(ready), loaded);
}

void LevelDelayCommand::Execute() {
  Retain();
  StartTask([this] { return ReleaseAfter(DelaySeconds(*config->LevelSettings), *this); });
}

}  // namespace levels
