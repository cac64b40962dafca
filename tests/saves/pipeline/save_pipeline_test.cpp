/*
 * Drives saves from raw bytes to the save the game starts with, using the real packer, converter,
 * parser and local file worker, and a fake remote store. Tests put bytes into `save.dat`, its
 * backup or the remote, then either read one source through the pipeline or run the start-up
 * command and take the result from the holder. Most of them then check the log, because an absent
 * save must be silent while an unusable one must be reported. Nothing here runs a loop: each read
 * has to be complete when the call returns.
 */
#include "saves/pipeline/save_pipeline.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "levels/level_save.h"
#include "saves/format/save_limits.h"
#include "saves/io/save_worker_names.h"
#include "saves/pipeline/conflict_solver.h"
#include "saves/pipeline/save_converters.h"
#include "saves/pipeline/save_holder.h"
#include "saves/pipeline/start_processing_saves_command.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/saves/save_versions.h"
#include "tests/support/game_types.h"

namespace saves {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr const char* kBackupWarning = "Save file save.dat is unusable, using its backup save.dat.bak";

SaveSecrets TestSecrets() {
  SaveSecrets secrets{};
  // Fixed bytes worked out from the index: 1, 8, 15 for the key material and 3, 14, 25 for the
  // salt. The cast keeps the low byte.
  for (std::size_t i = 0; i < secrets.keyMaterial.size(); ++i) secrets.keyMaterial[i] = std::uint8_t(7 * i + 1);
  for (std::size_t i = 0; i < secrets.salt.size(); ++i) secrets.salt[i] = std::uint8_t(11 * i + 3);
  return secrets;
}

// The remote store; `stored` is what it holds.
class FakeRemote : public ISaveIoWorker {
 public:
  std::optional<Bytes> stored;
  // Returns a copy, so the same bytes can be read again, and never suspends, so callers can ask
  // for the result straight away.
  engine::Task<std::optional<Bytes>> Read(const std::string&) override { co_return stored; }
  engine::Task<bool> Write(const std::vector<std::uint8_t>& data, const std::string&) override {
    stored = data;
    co_return true;
  }
};

// What a save file holds, by how it was made.
enum class File { None, Good, Garbage, Truncated, ZeroLength, Unreadable };

std::ostream& operator<<(std::ostream& out, File file) {
  // Indexed by the enumerator's value, so the names must keep the order and number of `File`.
  constexpr const char* names[] = {"None", "Good", "Garbage", "Truncated", "ZeroLength", "Unreadable"};
  return out << names[static_cast<int>(file)];
}

class SavePipelineTest : public ::testing::Test {
 protected:
  SavePipelineTest() {
    testing::UseVersions(8, 8);
    // The minimum is asked for after `UseVersions` has set it to 8; the other way round the
    // converter could be made for another version. It is the only converter here, so newer saves
    // go through unconverted.
    converter->AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
    binder.Bind<ISavePacker>().ToValue(packer);
    binder.Bind<ISaveConverter>().ToValue(converter);
    binder.Bind<ISaveParser>().ToValue(parser);
    binder.Bind<SavePipeline>().ToSingleton();
    // The two workers differ in both type and name: the remote one is found through the interface,
    // the local one through its concrete class.
    binder.Bind<ISaveIoWorker>().ToValue(remote).ToName(kOnlineWorker);
    binder.Bind<LocalSaveWorker>().ToValue(local).ToName(kOfflineWorker);
    binder.Bind<IAutoConflictSolver>().To<AutoConflictSolver>();
    binder.Bind<SaveHolder>().ToValue(holder);
  }

  Bytes Packed(std::int32_t version, std::int32_t level) const {
    return PackedWithHeader({{"saveDate", {{"$date", 1796119200000}}}, {"serializationVersion", version}}, level);
  }
  Bytes PackedWithHeader(nlohmann::ordered_json header, std::int32_t level) const {
    return packer->Pack({{"header", std::move(header)}, {"LevelSave", {{"Level", level}}}});
  }
  SaveParsingResult Read(ISaveIoReader& reader) {
    // `Result` is taken without waiting, which works because both sources finish within the call.
    return binder.GetInstance<SavePipeline>()->GetSaveModelAsync(reader, {}).Result();
  }

  void Put(const char* name, File file, std::int32_t level = 0) const {
    const Bytes good = Packed(8, level);
    switch (file) {
      case File::None: return;
      case File::Good: return Write(name, good);
      case File::Garbage: return Write(name, Bytes(64, 0x5a));
      // Keeps half of the packed bytes plus three, 53 out of 100 for example. That is a real
      // prefix of any save longer than six bytes, so the beginning is right and the end is
      // missing.
      case File::Truncated: return Write(name, Bytes(good.begin(), good.begin() + good.size() / 2 + 3));
      case File::ZeroLength: return Write(name, {});
      // A folder stands where the file should be, so reading it as a file fails. The folder inside
      // keeps it from being empty, so a plain remove fails too.
      case File::Unreadable: std::filesystem::create_directories(folder / name / "inside"); return;
    }
  }
  void Write(const char* name, const Bytes& bytes) const { folder.Write(name, std::string(bytes.begin(), bytes.end())); }

  // Runs the start-up read and takes what it handed to the holder.
  std::shared_ptr<const SaveData> StartUp() {
    auto command = std::make_shared<StartProcessingSavesCommand>();
    binder.InjectInto(*command);
    command->Execute();
    // Taking the save also empties the holder, which refuses a second save while one is waiting.
    auto taken = holder->RetreiveAsync();
    EXPECT_TRUE(taken.IsDone());
    return taken.Result();
  }

  std::vector<std::string> Warnings(const std::string& text) const {
    auto warnings = log->Texts(engine::LogLevel::Warning);
    // Keeps the warnings that contain `text` anywhere, so "save.dat" also matches lines about
    // "save.dat.bak".
    std::erase_if(warnings, [&](const std::string& warning) { return warning.find(text) == std::string::npos; });
    return warnings;
  }

  // Members are built from top to bottom: the folder and the clock must come before the worker and
  // the parser made from them. The log capture is last, so it starts after the objects above exist
  // and ends before they go.
  engine::testing::TempFolder folder;
  engine::ManualClock clock;
  std::shared_ptr<SavePacker> packer = std::make_shared<SavePacker>(TestSecrets());
  std::shared_ptr<SaveConverter> converter = std::make_shared<SaveConverter>();
  std::shared_ptr<SaveParser> parser = std::make_shared<SaveParser>(clock, testing_support::GameSaveRegistry());
  std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>();
  std::shared_ptr<LocalSaveWorker> local = std::make_shared<LocalSaveWorker>(folder / "save.dat");
  std::shared_ptr<SaveHolder> holder = std::make_shared<SaveHolder>();
  di::InjectionBinder binder;
  engine::ScopedLogCapture log;
};

TEST_F(SavePipelineTest, NoSaveAnywhereStartsFromTheInitialSave) {
  EXPECT_TRUE(StartUp()->IsInitial());
  // Covers every log level: a first start without saves is normal and must not leave even an info
  // line.
  EXPECT_THAT(log->Entries(), IsEmpty());
}

TEST_F(SavePipelineTest, ASaveBelowTheMinimumVersionIsDroppedWithTheConverterLine) {
  Write("save.dat", Packed(7, 12));
  const auto parsed = binder.GetInstance<SavePipeline>()->GetSaveModelAsync(*local, {}).Result();
  // Dropping leaves an empty tree, which still parses to a model. The result is therefore not
  // empty, only without components.
  ASSERT_FALSE(parsed.IsEmpty());
  EXPECT_THAT(parsed.Model->Components, IsEmpty());
  EXPECT_TRUE(log->Contains(
      "Using <color=yellow>DropOlderSavesConverter</color> to convert save into <color=green>8</color> version"));

  // Start-up reads the same file again and treats a save without components as no save at all.
  EXPECT_TRUE(StartUp()->IsInitial());
  EXPECT_THAT(Warnings("save.dat"), IsEmpty());  // a dropped save is read, not unusable
}

TEST_F(SavePipelineTest, ASaveFromANewerVersionIsReadAsIs) {
  // Version 9 is above the current 8, and the fixture has no converter for newer saves, so both
  // the version and level 12 come through unchanged.
  Write("save.dat", Packed(9, 12));
  const auto save = StartUp();
  ASSERT_TRUE(save->Result);
  EXPECT_EQ(save->Result->Header.Version, 9);
  EXPECT_EQ(save->Result->Get<levels::LevelSave>().Level, 12);
  EXPECT_THAT(log->Entries(), IsEmpty());
}

TEST_F(SavePipelineTest, AReadableLocalSaveWinsOverACorruptedRemoteOne) {
  Write("save.dat", Packed(8, 12));
  remote->stored = Bytes(48, 0x11);
  const auto save = StartUp();
  EXPECT_TRUE(save->IsLocalSave());
  EXPECT_EQ(save->Result->Get<levels::LevelSave>().Level, 12);
  // The remote failure is still reported, once and under the worker's class name, though the local
  // save makes it harmless to the player.
  EXPECT_THAT(log->Texts(engine::LogLevel::Error), ElementsAre(StartsWith("Error while processing save by FakeRemote: ")));
}

TEST_F(SavePipelineTest, AnUnpackableSaveIsCorruptedWithOneError) {
  Write("save.dat", Bytes(64, 0x5a));
  const auto parsed = binder.GetInstance<SavePipeline>()->GetSaveModelAsync(*local, {}).Result();
  // A corrupted read is empty as well; `HasErrors` is what tells it from a save that is simply
  // absent.
  EXPECT_TRUE(parsed.IsEmpty());
  EXPECT_TRUE(parsed.HasErrors);
  EXPECT_THAT(log->Texts(engine::LogLevel::Error),
              ElementsAre(StartsWith("Error while processing save by LocalSaveWorker: ")));
}

struct BackupCase {
  File file;
  File backup;
  int expectedLevel;  // 0: the initial save
  bool warned;
};

std::ostream& operator<<(std::ostream& out, const BackupCase& c) { return out << c.file << " with backup " << c.backup; }

class SaveBackupTest : public SavePipelineTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(SaveBackupTest, TheBackupStandsInForAnUnusableFile) {
  // The levels differ so that the loaded one names its source: 5 is the file, 4 the backup.
  Put("save.dat", GetParam().file, 5);
  Put("save.dat.bak", GetParam().backup, 4);
  const auto save = StartUp();
  if (GetParam().expectedLevel == 0) {
    EXPECT_TRUE(save->IsInitial());
  } else {
    ASSERT_TRUE(save->Result);
    EXPECT_EQ(save->Result->Get<levels::LevelSave>().Level, GetParam().expectedLevel);
  }
  // The whole list is compared, so the warning must appear exactly once when the backup is used
  // and not at all otherwise.
  EXPECT_EQ(Warnings("save.dat.bak"), GetParam().warned ? std::vector<std::string>{kBackupWarning}
                                                         : std::vector<std::string>{});
}

// A good file wins silently over a good backup. A missing or unusable file with a good backup
// gives level 4 and the warning. When neither can be used the game starts from the initial save,
// and no warning claims that the backup was taken.
INSTANTIATE_TEST_SUITE_P(Cases, SaveBackupTest,
                         ::testing::Values(BackupCase{File::Good, File::Good, 5, false},
                                           BackupCase{File::Garbage, File::Good, 4, true},
                                           BackupCase{File::Truncated, File::Good, 4, true},
                                           BackupCase{File::ZeroLength, File::Good, 4, true},
                                           BackupCase{File::Unreadable, File::Good, 4, true},
                                           // a commit cut off between its two moves
                                           BackupCase{File::None, File::Good, 4, true},
                                           BackupCase{File::Garbage, File::Garbage, 0, false},
                                           BackupCase{File::Truncated, File::Unreadable, 0, false},
                                           BackupCase{File::None, File::ZeroLength, 0, false}));

}  // namespace
}  // namespace saves

namespace saves {
namespace {

constexpr const char* kLocalError = "Error while processing save by LocalSaveWorker: ";

TEST_F(SavePipelineTest, TheHeaderVersionIsAThirtyTwoBitNumberOrItsText) {
  struct Case {
    const char* header;
    std::optional<std::int32_t> version;  // none: unusable, with `error`
    std::string error;
  };
  // The range cases sit where a careless conversion would slip: 2147483648 is one above the
  // largest 32-bit integer, and -4294967288 is 8 minus 2^32, so cutting it to 32 bits would give a
  // valid 8. Text and numbers out of range get different messages, and an explicit null counts as
  // missing.
  const Case cases[] = {
      {R"({"serializationVersion": 8})", 8, ""},
      {R"({"serializationVersion": "8"})", 8, ""},
      {R"({"serializationVersion": "9"})", 9, ""},
      {R"({"serializationVersion": "8x"})", {}, R"(header.serializationVersion: "8x" is not a 32-bit integer version)"},
      {R"({"serializationVersion": ""})", {}, R"(header.serializationVersion: "" is not a 32-bit integer version)"},
      {R"({"serializationVersion": "2147483648"})", {},
       R"(header.serializationVersion: "2147483648" is not a 32-bit integer version)"},
      {R"({"serializationVersion": 2147483648})", {}, "header.serializationVersion: 2147483648 does not fit a 32-bit integer"},
      {R"({"serializationVersion": -4294967288})", {}, "header.serializationVersion: -4294967288 does not fit a 32-bit integer"},
      {R"({"serializationVersion": 8.5})", {}, "header.serializationVersion: expected integer, found number 8.5"},
      {R"({"serializationVersion": null})", {}, "header.serializationVersion: missing"},
      {R"({"saveDate": {"$date": 0}})", {}, "header.serializationVersion: missing"},
      {"5", {}, "header: expected object, found number 5"},
  };
  for (const Case& c : cases) {
    // The capture gathers lines for the whole test, so without this the errors of earlier cases
    // would be counted again.
    log->Clear();
    Write("save.dat", PackedWithHeader(nlohmann::ordered_json::parse(c.header), 12));
    const SaveParsingResult read = Read(*local);
    if (c.version) {
      // Asserted, because the lines below dereference the model.
      ASSERT_TRUE(read.Model) << c.header;
      EXPECT_EQ(read.Model->Header.Version, *c.version) << c.header;
      EXPECT_EQ(read.Model->Get<levels::LevelSave>().Level, 12) << c.header;
      EXPECT_THAT(log->Entries(), IsEmpty()) << c.header;
    } else {
      EXPECT_TRUE(read.HasErrors) << c.header;
      EXPECT_THAT(log->Texts(engine::LogLevel::Error), ElementsAre(kLocalError + c.error)) << c.header;
    }
  }
}

TEST_F(SavePipelineTest, AnEmptyFileIsNoSaveWithoutAWord) {
  Write("save.dat", {});
  const SaveParsingResult read = Read(*local);
  EXPECT_TRUE(read.IsEmpty());
  // No error, unlike garbage: with no backup beside it a zero-length file reads as no save. The
  // backup cases above show that it does warn once a good backup takes its place.
  EXPECT_FALSE(read.HasErrors);
  EXPECT_THAT(log->Entries(), IsEmpty());
}

// {"a": {"a": ... {"a": null}}}, `depth` objects inside the top one.
nlohmann::ordered_json Nested(int depth) {
  // Built from the innermost null outwards. `Nested(2)` wraps twice in the loop and once at the
  // end, which makes three objects.
  nlohmann::ordered_json tree = nullptr;
  for (int i = 0; i < depth; ++i) tree = {{"a", std::move(tree)}};
  return {{"a", std::move(tree)}};
}

struct KeptCase {
  File file;
  File backup;
  bool backupKept;  // else the backup is the new save, the second commit's rotation
};

std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.file << " with backup " << c.backup; }

class BackupKeptTest : public SavePipelineTest, public ::testing::WithParamInterface<KeptCase> {};

// The game commits each save twice, through two workers over the one file. A file found unusable
// must go without taking the backup along: that is the last save that could be read, or the only
// copy of one that this build cannot read.
TEST_P(BackupKeptTest, AFileFoundUnusableNeverTakesTheBackupWithIt) {
  Put("save.dat", GetParam().file, 5);
  Put("save.dat.bak", GetParam().backup, 4);
  // Noted before start-up, so that a change made by the read itself would be caught as well.
  const std::string earlier = folder.Read("save.dat.bak");
  // The result is not needed, but the read is: this is when the worker finds out that the file is
  // unusable, before anything is written.
  StartUp();
  const Bytes next = Packed(8, 6);
  const auto twin = local->SameFile();
  // For a good file the first commit moves level 5 into the backup and the second moves level 6
  // there, so the backup ends equal to `next`. With no file the first has nothing to move, and the
  // second again leaves level 6. After an unusable file neither commit may touch the backup,
  // although by the second one the file is good again.
  ASSERT_TRUE(local->Write(next, {}).Result());
  ASSERT_TRUE(twin->Write(next, {}).Result());
  // Checked in every case: sparing the backup must not cost the new save.
  EXPECT_EQ(local->Read({}).Result(), next);
  EXPECT_EQ(folder.Read("save.dat.bak"), GetParam().backupKept ? earlier : std::string(next.begin(), next.end()));
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupKeptTest,
                         ::testing::Values(KeptCase{File::Garbage, File::Good, true},
                                           KeptCase{File::Truncated, File::Good, true},
                                           KeptCase{File::ZeroLength, File::Good, true},
                                           KeptCase{File::Garbage, File::Garbage, true},
                                           KeptCase{File::Good, File::Good, false},
                                           KeptCase{File::None, File::Good, false}));

// Each limit is one line, from whichever source, and the bytes are not tried as text after it.
TEST_F(SavePipelineTest, ASaveBeyondALimitIsRefusedInOneLine) {
  nlohmann::ordered_json many = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < kMaxSaveValues + 1; ++i) many.push_back(nullptr);
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;
  };
  // The first case is filler that would not unpack, so an error about its size shows that the size
  // is judged before the content. The other two are properly packed and fail only on their
  // structure, one level and one value past the limit.
  const Case cases[] = {
      {"too big", Bytes(kMaxSaveBytes + 1, 0x5a), "the save is 16777217 bytes, above the limit of 16777216"},
      {"too deep", packer->Pack(Nested(kMaxSaveDepth + 1)), "the save nests deeper than 100 levels"},
      {"too many values", packer->Pack({{"many", many}}), "the save holds more than 1000000 values"},
  };
  for (const Case& c : cases) {
    for (const bool fromFile : {true, false}) {
      log->Clear();
      Write("save.dat", fromFile ? c.bytes : Bytes{});
      remote->stored = c.bytes;
      const SaveParsingResult read = fromFile ? Read(*local) : Read(*remote);
      EXPECT_TRUE(read.HasErrors) << c.what;
      const std::string source = fromFile ? "LocalSaveWorker" : "FakeRemote";
      EXPECT_THAT(log->Texts(engine::LogLevel::Error),
                  ElementsAre("Error while processing save by " + source + ": " + c.error))
          << c.what;
      // Counts lines of every level, so a warning next to the error would fail too.
      EXPECT_THAT(log->Entries(), ::testing::SizeIs(1)) << c.what;
    }
  }
  // `Nested(100)` has 101 objects and still reads, so the top one does not count towards the limit
  // of 100.
  remote->stored = packer->Pack(Nested(kMaxSaveDepth));  // the deepest that reads
  EXPECT_FALSE(Read(*remote).HasErrors);
}

}  // namespace
}  // namespace saves
