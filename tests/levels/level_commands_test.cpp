/*
 * Checks that PrepareCurrentLevelCommand holds up its command sequence until LevelReadyToStart is
 * dispatched, and no longer reacts once its context is destroyed. A stub provider supplies the
 * level, and a second command writes to a journal to show when the first has finished.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "levels/level_commands.h"

namespace levels {
namespace {

struct OneLevel : ILevelProvider {
  Level level{4, std::make_shared<LevelConfig>(), nullptr};
  int CurrentLevelNumber() const override { return level.LevelNumber(); }
  const Level& CurrentLevel() const override { return level; }
  void MoveToNext() override {}
  void MoveTo(int) override {}
  Level GetLevelByNumber(int) override { return level; }
};

struct Journal {
  std::vector<std::string> entries;
};

struct NoteReady : di::Command {
  di::Inject<Journal> journal{this};
  void Execute() override { journal->entries.push_back("ready"); }
};

TEST(PrepareCurrentLevelCommandTest, FinishesWhenTheLevelIsReadyAndNotAfterItsContextHasGone) {
  Journal journal;
  const auto provider = std::make_shared<OneLevel>();
  // Declared outside the block, like the journal, so the signal outlives the context and can still
  // be dispatched afterwards.
  std::shared_ptr<LevelReadyToStart> ready;
  {
    di::Context context;
    auto& binder = context.injectionBinder();
    binder.Bind<Journal>().ToValue(journal);
    binder.Bind<ILevelProvider>().ToValue(provider);
    context.commandBinder().Bind<PrepareLevel>();
    context.commandBinder().Bind<LevelReadyToStart>();
    // NoteReady comes second in the sequence, so a journal entry means that the preparing command
    // has finished.
    context.commandBinder().Bind<LevelStarting>().To<PrepareCurrentLevelCommand>().To<NoteReady>().InSequence();
    ready = binder.GetInstance<LevelReadyToStart>();
    const auto starting = binder.GetInstance<LevelStarting>();
    starting->Dispatch();
    // Nothing is noted yet: dispatching LevelStarting only begins the wait.
    EXPECT_TRUE(journal.entries.empty());
    ready->Dispatch(provider->level);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"ready"});
    starting->Dispatch();  // still waiting when the context goes
  }
  ready->Dispatch(provider->level);  // a late announcement finds nothing to finish
  // Still one entry, although the second LevelStarting had left a command waiting.
  EXPECT_EQ(journal.entries, std::vector<std::string>{"ready"});
}

}  // namespace
}  // namespace levels
