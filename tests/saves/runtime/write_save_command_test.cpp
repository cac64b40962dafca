#include "saves/runtime/write_save_command.h"

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/async/async_tools.h"
#include "core/di/command_binder.h"
#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"
#include "engine/scene/world.h"
#include "levels/level_save.h"
#include "saves/io/save_worker_names.h"
#include "saves/pipeline/save_converter.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/save_write_order.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/saves/save_versions.h"
#include "tests/support/game_types.h"

namespace saves {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs a save as the text "level N". The save of level `gated` waits for the gate to open and
// the save of level `failing` cannot be packed.
class GatedPacker : public ISavePacker {
 public:
  std::optional<nlohmann::ordered_json> Unpack(std::span<const std::uint8_t>) const override {
    throw std::logic_error("writes only");
  }
  std::vector<std::uint8_t> Pack(const nlohmann::ordered_json& json) const override {
    const int level = json["LevelSave"]["Level"].get<int>();
    if (level == gated) gate.wait();
    if (level == failing) throw std::runtime_error("no room");
    const std::string text = "level " + std::to_string(level);
    return {text.begin(), text.end()};
  }

  int gated = 0;
  int failing = 0;
  std::shared_future<void> gate;
};

// The write command bound as the saves module binds it, over real files, with a pool of two
// threads so that two saves encode at once; the main thread is the test's.
class WriteSaveCommandTest : public ::testing::Test {
 protected:
  WriteSaveCommandTest() {
    testing::UseVersions(8, 8);
    world.scenes().CreateScene("Test");
    core::AsyncTools::Initialize(world, pool);
    packer->gate = opened.get_future().share();
    binder.Bind<ISavePacker>().ToValue(packer);
    binder.Bind<ISaveParser>().ToValue(std::make_shared<SaveParser>(clock, testing_support::GameSaveRegistry()));
    binder.Bind<ISaveConverter>().ToValue(std::make_shared<SaveConverter>());
    binder.Bind<SavePipeline>().ToSingleton();
    binder.Bind<LocalSaveWorker>().ToValue(local).ToName(kOfflineWorker);
    binder.Bind<ISaveIoWorker>().ToValue(local->SameFile()).ToName(kOnlineWorker);
    binder.Bind<SaveDebugDumps>().ToValue(std::make_shared<SaveDebugDumps>());
    binder.Bind<SaveWriteOrder>().ToSingleton();
    binder.Bind<SaveReady>().ToSingleton();
    commands.Bind<SaveReady>().To<WriteSaveCommand>();
  }
  ~WriteSaveCommandTest() override {
    opened.set_value();  // a test that failed early must not leave the pool waiting
    pool.WaitIdle();
    core::AsyncTools::Shutdown();
  }

  void Save(int level) {
    auto component = std::make_shared<levels::LevelSave>();
    component->Level = level;
    binder.GetInstance<SaveReady>()->Dispatch(SaveData(SaveModel{SerializationHeader(SaveTime{}), {component}}));
  }
  // Runs frames until the file holds `text`, or gives up.
  bool FramesUntilTheFileHolds(const std::string& text) {
    for (int frame = 0; frame < 100'000; ++frame) {
      world.loop().Tick();
      if (std::filesystem::exists(folder / "save.dat") && folder.Read("save.dat") == text) return true;
      std::this_thread::yield();
    }
    return false;
  }
  // Lets the gated encoding finish, then runs the frame that takes it back to the main thread.
  void OpenTheGate() {
    opened.set_value();
    opened = {};
    pool.WaitIdle();
    world.loop().Tick();
  }

  engine::ScopedLogCapture log;
  engine::testing::TempFolder folder;
  engine::ManualClock clock;
  engine::World world{clock};
  std::shared_ptr<GatedPacker> packer = std::make_shared<GatedPacker>();
  std::promise<void> opened;
  std::shared_ptr<LocalSaveWorker> local = std::make_shared<LocalSaveWorker>(folder / "save.dat");
  di::InjectionBinder binder;
  di::CommandBinder commands{binder};
  engine::ThreadPool pool{2};  // declared last: its leftover work runs while the rest lives
};

TEST_F(WriteSaveCommandTest, AnOlderSaveEncodedLaterNeverReplacesTheNewerOne) {
  packer->gated = 1;
  Save(1);
  Save(2);
  ASSERT_TRUE(FramesUntilTheFileHolds("level 2"));
  OpenTheGate();
  EXPECT_EQ(folder.Read("save.dat"), "level 2");
  EXPECT_EQ(folder.Read("save.dat.bak"), "level 2");
}

// Only a save on disk supersedes an older one: a newer save that could not be encoded does not.
TEST_F(WriteSaveCommandTest, ANewerSaveThatCannotBeEncodedLeavesTheOlderToBeWritten) {
  packer->gated = 1;
  packer->failing = 2;
  Save(1);
  Save(2);
  for (int frame = 0; frame < 100'000 && !log->Contains("Could not encode the save: no room"); ++frame) {
    world.loop().Tick();
    std::this_thread::yield();
  }
  OpenTheGate();
  EXPECT_EQ(folder.Read("save.dat"), "level 1");
}

}  // namespace
}  // namespace saves
