/*
 * Checks which of a local and a remote save the conflict solvers choose. `ExpectSolves` turns a
 * pair of kinds into save data, runs a default-built solver over them and compares the status and
 * the chosen pointer; the case table and the forced solvers' test both go through it. The meta
 * test builds its own models instead, because it has to set time and meta apart from each other.
 * Choices are compared by identity throughout, so a solver has to hand back one of the objects it
 * was given, or null.
 */
#include "saves/pipeline/conflict_solver.h"

#include <chrono>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "levels/level_save.h"
#include "tests/saves/save_versions.h"

namespace saves {
namespace {

using std::chrono::milliseconds;

enum class Kind { Corrupted, Empty, Older, Newer };
enum class Chosen { None, Local, Remote };

// A save of `kind`; present saves carry one component and a time by their name.
template <class Data>
std::shared_ptr<const SaveData> Make(Kind kind) {
  switch (kind) {
    case Kind::Corrupted: return std::make_shared<Data>(SaveParsingResult::Corrupted());
    case Kind::Empty: return std::make_shared<Data>(SaveParsingResult::Empty());
    case Kind::Older:
    case Kind::Newer: break;
  }
  // Only the two present kinds get here, and the header time is all that tells them apart: 1000 ms
  // for Older, 2000 ms for Newer.
  SaveModel model{SerializationHeader(SaveTime(milliseconds(kind == Kind::Newer ? 2000 : 1000))),
                  {std::make_shared<levels::LevelSave>()}};
  return std::make_shared<Data>(std::move(model));
}

struct SolveCase {
  Kind local;
  Kind remote;
  ConflictSolveStatus status;
  Chosen chosen;
};

// Kinds print as their position in the enum, so "local 3, remote 2" is Newer against Older.
std::ostream& operator<<(std::ostream& out, const SolveCase& c) {
  return out << "local " << int(c.local) << ", remote " << int(c.remote);
}

template <class Solver>
void ExpectSolves(const SolveCase& c) {
  const auto local = Make<LocalSaveData>(c.local);
  const auto remote = Make<RemoteSaveData>(c.remote);
  const auto solved = Solver().Solve(local, remote);
  EXPECT_EQ(solved.Status, c.status);
  // Pointers are compared, not contents: two saves of one kind hold the same data, and only
  // identity shows which side was taken. `None` expects null.
  EXPECT_EQ(solved.Result, c.chosen == Chosen::Local ? local : c.chosen == Chosen::Remote ? remote : nullptr);
}

class AutoConflictSolverTest : public ::testing::TestWithParam<SolveCase> {
 protected:
  AutoConflictSolverTest() { testing::UseVersions(8, 8); }
};

TEST_P(AutoConflictSolverTest, Chooses) { ExpectSolves<AutoConflictSolver>(GetParam()); }

using S = ConflictSolveStatus;
// A present side beats a corrupted or empty one, and corrupted with empty counts as both empty.
// `Make` sets no meta, and without metas two present saves go to the remote one whatever their
// times: local at 2000 ms still loses to remote at 1000 ms.
INSTANTIATE_TEST_SUITE_P(Cases, AutoConflictSolverTest,
                         ::testing::Values(SolveCase{Kind::Corrupted, Kind::Corrupted, S::BothCorrupted, Chosen::None},
                                           SolveCase{Kind::Empty, Kind::Empty, S::BothEmpty, Chosen::None},
                                           SolveCase{Kind::Corrupted, Kind::Empty, S::BothEmpty, Chosen::None},
                                           SolveCase{Kind::Older, Kind::Corrupted, S::Solved, Chosen::Local},
                                           SolveCase{Kind::Empty, Kind::Older, S::Solved, Chosen::Remote},
                                           SolveCase{Kind::Newer, Kind::Older, S::Solved, Chosen::Remote},
                                           SolveCase{Kind::Older, Kind::Newer, S::Solved, Chosen::Remote}));

TEST(ForcedConflictSolvers, TakeTheirSideWhateverItHolds) {
  saves::testing::UseVersions(8, 8);
  // The forced side is empty for the local solver and older for the remote one, so neither would
  // win on merit. `Make` returns an object for an empty save too, hence the expected result is
  // that object and not null.
  for (const Kind other : {Kind::Corrupted, Kind::Empty, Kind::Newer}) {
    ExpectSolves<LocalOnlyConflictSolver>({Kind::Empty, other, S::Forced, Chosen::Local});
    ExpectSolves<RemoteOnlyConflictSolver>({other, Kind::Older, S::Forced, Chosen::Remote});
  }
}

// Progress that must not go backwards: equal progress is equal, more progress is better.
class ProgressMeta : public SaveMetaOf<ProgressMeta> {
 public:
  explicit ProgressMeta(int progress) : progress(progress) {}

 protected:
  bool IsEqualToInternal(const ProgressMeta& meta) const override { return progress == meta.progress; }
  CompareResult CompareToInternal(const ProgressMeta& meta) const override {
    // The pointer names the better meta, this one for 5 against 4, and refers to an operand, so it
    // is good only while both metas live. A tie would name `meta`, but the equal-metas cases below
    // are settled by time.
    return {false, progress > meta.progress ? static_cast<const SaveMeta*>(this) : &meta};
  }

 private:
  int progress;
};

// Another kind of meta, never comparable with progress.
class OtherMeta : public SaveMetaOf<OtherMeta> {
 protected:
  bool IsEqualToInternal(const OtherMeta&) const override { return true; }
  CompareResult CompareToInternal(const OtherMeta&) const override { return {true, this}; }
};

struct MetaCase {
  const char* name;
  std::shared_ptr<const SaveMeta> localMeta;
  int localMilliseconds;
  std::shared_ptr<const SaveMeta> remoteMeta;
  int remoteMilliseconds;
  Chosen chosen;
};

TEST(AutoConflictSolverMetaTest, PresentSavesAreWeighedByTheirMetas) {
  const auto progress = [](int value) { return std::make_shared<ProgressMeta>(value); };
  // Time counts only between equal metas: 3 against 3 goes to the newer save, or to the local one
  // at the same time. Unequal progress ignores time, so local 5 at 1000 ms beats remote 4 at 2000
  // ms. With a meta missing on one side, or metas of different kinds, remote wins although those
  // rows give local the later time.
  const MetaCase cases[] = {
      {"local without meta", nullptr, 2000, progress(1), 1000, Chosen::Remote},
      {"equal metas, local newer", progress(3), 2000, progress(3), 1000, Chosen::Local},
      {"equal metas, remote newer", progress(3), 1000, progress(3), 2000, Chosen::Remote},
      {"equal metas, same time", progress(3), 1000, progress(3), 1000, Chosen::Local},
      {"local better though older", progress(5), 1000, progress(4), 2000, Chosen::Local},
      {"remote better", progress(4), 2000, progress(5), 1000, Chosen::Remote},
      {"metas of different kinds", progress(5), 2000, std::make_shared<OtherMeta>(), 1000, Chosen::Remote},
      {"remote without meta", progress(5), 2000, nullptr, 1000, Chosen::Remote},
  };
  testing::UseVersions(8, 8);
  for (const auto& c : cases) {
    const auto make = [](std::shared_ptr<const SaveMeta> meta, int milliseconds) {
      SaveModel model{SerializationHeader(SaveTime(std::chrono::milliseconds(milliseconds))),
                      {std::make_shared<levels::LevelSave>()}};
      model.Meta = std::move(meta);
      return model;
    };
    const auto local = std::make_shared<const LocalSaveData>(make(c.localMeta, c.localMilliseconds));
    const auto remote = std::make_shared<const RemoteSaveData>(make(c.remoteMeta, c.remoteMilliseconds));
    const auto solved = AutoConflictSolver().Solve(local, remote);
    EXPECT_EQ(solved.Status, ConflictSolveStatus::Solved) << c.name;
    // Here the two pointers have different static types, so one branch is converted to the common
    // base to make the conditional compile.
    EXPECT_EQ(solved.Result, c.chosen == Chosen::Local ? std::shared_ptr<const SaveData>(local) : remote) << c.name;
  }
}

}  // namespace
}  // namespace saves
