/*
 * Drives the debug panel inside the booted game and looks at what its controls change there:
 * preferences, time scale, levels, quality, skins, log and saved files. The tests boot the game on
 * a temporary folder, open the panel through its button where they need it, and call the methods
 * behind the controls directly. Listeners note the frames in which levels end, become ready and
 * start, so order and timing can be compared. As the folder outlives a boot, booting again within
 * a test shows what is kept for the next start.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/character_skins_debug.h"
#include "debug/choose_level_debug.h"
#include "debug/debug_button.h"
#include "debug/debug_component_header.h"
#include "debug/debug_panel.h"
#include "debug/level_debug.h"
#include "debug/option_view.h"
#include "debug/options_panel.h"
#include "debug/quality_settings_dropdown_selector.h"
#include "debug/runtime_options.h"
#include "engine/log/capture.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "presentation/player_view.h"
#include "race/clock/timer.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"

namespace debug {
namespace {

using ::testing::ElementsAre;

// The real game in a debug or release build, its data in a folder that outlives each boot.
class DebugPanelTest : public ::testing::Test {
 protected:
  bool Boot(core::BuildType type = core::BuildType::Debug) {
    // The earlier game is destroyed before the new one is made, so the two never use the folder at
    // the same time.
    game.reset();
    ended.clear();
    started.clear();
    game.emplace(folder.Path());
    game->buildType = type;
    // The listeners are handed over before Start, so signals sent while the game is starting are
    // noted as well. They capture the fixture, whose lists outlast a single boot.
    game->afterBinding = [this](di::InjectionBinder& binder) {
      binder.GetInstance<levels::LevelEnded>()->AddListener([this] { ended.push_back(Frame()); });
      binder.GetInstance<levels::LevelStarted>()->AddListener([this] { started.push_back(Frame()); });
      binder.GetInstance<levels::LevelReadyToStart>()->AddListener(
          [this](const levels::Level& level) { ready.push_back({level.LevelNumber(), Frame()}); });
    };
    game->Start();
    return game->TickUntilGameSceneLoaded();
  }
  int Frame() const { return game->world.time().frameCount(); }
  // The reference belongs to the game now running and must not be kept across a Boot, which
  // destroys that game.
  levels::ILevelProvider& levels() const { return *game->binder().GetInstance<levels::ILevelProvider>(); }
  IRuntimeOptions& options() const { return *game->binder().GetInstance<IRuntimeOptions>(); }
  // Opens the panel and lets its sections start.
  DebugPanel* Open() {
    // ShowIn is false when there is no debug button, as in a release build; the null pointer then
    // stops the test at the caller's ASSERT_NE.
    if (!DebugButton::ShowIn(game->world)) return nullptr;
    game->Tick(2);
    return Find<DebugPanel>();
  }
  template <class T>
  T* Find() const {
    return game->world.FindObjectOfType<T>();
  }
  // A race is on, the player's rider in it.
  bool RaceOn() {
    // Waits for one more start than there was at the call, so a race already running does not
    // count. Call it after the step that brings on the new race; the wait is limited and false
    // means that none began.
    const auto before = started.size();
    return game->TickUntil([&] { return started.size() > before; }, 2000);
  }
  bool RaceStarted() {
    // RaceOn takes its count after this dispatch, so the start it waits for has to come with a
    // later tick.
    game->binder().GetInstance<levels::LevelRestarting>()->Dispatch();
    return RaceOn();
  }
  // The panel's header texts and the tops of the items under the content, top first.
  std::vector<std::string> Headers() const {
    auto headers = game->world.FindObjectsOfType<DebugComponentHeader>();
    // Sorted by place on the panel, so that the result does not depend on the order in which the
    // search finds the headers.
    std::sort(headers.begin(), headers.end(), [](auto* a, auto* b) { return Top(*a) < Top(*b); });
    std::vector<std::string> texts;
    for (auto* header : headers) texts.push_back(header->header->text());
    return texts;
  }
  static float Top(const engine::Component& item) {
    // The y axis points up, so items further down have a smaller y. The minus sign turns this
    // round: a y of -120 gives 120, and a larger result means lower on the panel.
    return -item.gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
  }

  // Declared before the game, so the folder is still there when the game is destroyed at the end
  // of a test.
  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
  // Optional, so that Boot can end one game and build the next in its place.
  std::optional<testing_support::GameBoot> game;
  std::vector<int> ended, started;
  struct Ready {
    int level, frame;
  };
  std::vector<Ready> ready;
};

TEST_F(DebugPanelTest, TheReleaseBuildRemovesTheButtonAndListsNoOption) {
  ASSERT_TRUE(Boot(core::BuildType::Release));
  EXPECT_EQ(game->world.FindObjectOfType<DebugButton>(true), nullptr);
  EXPECT_TRUE(options().Options().empty());
  // Without the option not even its default is stored, and the time keeps its scale of 1.
  EXPECT_FALSE(game->preferences.HasKey("Time Scale"));
  EXPECT_EQ(game->world.time().timeScale(), 1);
  EXPECT_FALSE(DebugButton::ShowIn(game->world));
}

TEST_F(DebugPanelTest, TheOpenPanelStacksTheComponentsUnderTheirHeadersThenTheOptions) {
  ASSERT_TRUE(Boot());
  ASSERT_NE(Open(), nullptr);
  EXPECT_THAT(Headers(), ElementsAre("Currency", "Level", "Quality", "Saves", "Skins", "Runtime options"));
  // Each section lies below its header and above the next header.
  const auto* picker = Find<ChooseLevelDebug>();
  const auto headers = game->world.FindObjectsOfType<DebugComponentHeader>();
  const auto level = std::find_if(headers.begin(), headers.end(), [](auto* h) { return h->header->text() == "Level"; });
  const auto quality = std::find_if(headers.begin(), headers.end(), [](auto* h) { return h->header->text() == "Quality"; });
  EXPECT_GT(Top(*picker), Top(**level));
  EXPECT_LT(Top(*picker), Top(**quality));

  auto views = game->world.FindObjectsOfType<OptionView>();
  std::sort(views.begin(), views.end(), [](auto* a, auto* b) { return Top(*a) < Top(*b); });
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->optionNameText->text(), "Time Scale");
  EXPECT_EQ(views[0]->min->text(), "0.00");
  EXPECT_EQ(views[0]->max->text(), "2.00");
  EXPECT_EQ(views[0]->optionValue->text(), "1.00");
  EXPECT_EQ(views[1]->optionNameText->text(), "Save Dumps");

  // One panel at a time; closed, the next opening builds its sections anew.
  EXPECT_TRUE(DebugButton::ShowIn(game->world));
  // ShowIn is true for a panel that is already open as well, so it takes the count to show that no
  // second one was made.
  EXPECT_EQ(game->world.FindObjectsOfType<DebugPanel>().size(), 1u);
  Find<DebugPanel>()->Close();
  // The closed panel is looked for only after a tick has passed.
  game->Tick();
  EXPECT_EQ(Find<DebugPanel>(), nullptr);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(game->world.FindObjectsOfType<OptionView>().size(), 2u);
}

TEST_F(DebugPanelTest, ASliderBeyondTheRangeStoresTheClampedValueAndResetBringsTheDefault) {
  ASSERT_TRUE(Boot());
  ASSERT_NE(Open(), nullptr);
  auto views = game->world.FindObjectsOfType<OptionView>();
  auto* timeScale = *std::find_if(views.begin(), views.end(), [](auto* v) { return v->option->Name() == "Time Scale"; });
  // The range ends at 2, so 5 becomes 2 in the preferences, in the running time and on the label
  // alike.
  timeScale->slider->SetValue(5);
  EXPECT_EQ(game->preferences.GetFloat("Time Scale"), 2);
  EXPECT_EQ(game->world.time().timeScale(), 2);
  EXPECT_EQ(timeScale->optionValue->text(), "2.00");
  Find<OptionsPanel>()->Reset();
  EXPECT_EQ(game->preferences.GetFloat("Time Scale"), 1);
  EXPECT_EQ(game->world.time().timeScale(), 1);
}

TEST_F(DebugPanelTest, TheLevelPickerTakesWholeNumbersFromOneAndRefusesTheRest) {
  ASSERT_TRUE(Boot());
  ASSERT_NE(Open(), nullptr);
  auto* picker = Find<ChooseLevelDebug>();
  EXPECT_EQ(picker->field->text(), "1");
  struct Case {
    const char* typed;
    int kept;
  };
  // The cases share one picker, so their order matters: a refused text keeps the number of the
  // case before. 0 turns 12 into 1, as a number too small is raised, whereas 4x, the empty text
  // and 99999999999, too large for a 32-bit int, all leave the 7 from before. 2000000 can be read
  // but is held to the maximum.
  const Case cases[] = {{"12", 12}, {"0", 1}, {"-3", 1}, {"abc", 1}, {" 7 ", 7}, {"4x", 7}, {"", 7},
                        {"99999999999", 7}, {"+5", 5}, {"2000000", ChooseLevelDebug::kMaxLevel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The typed text is put in the field first, so the check below shows that the picker writes
    // the kept number over it.
    picker->field->SetText(c.typed);
    picker->OnEndEdit(c.typed);
    EXPECT_EQ(picker->CurrentLevel, c.kept);
    EXPECT_EQ(picker->field->text(), std::to_string(c.kept));
  }
  EXPECT_EQ(game->preferences.GetInt(ChooseLevelDebug::kPreferenceKey), ChooseLevelDebug::kMaxLevel);
  // The number comes back with the next panel.
  picker->OnEndEdit("9");
  Find<DebugPanel>()->Close();
  game->Tick();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Find<ChooseLevelDebug>()->field->text(), "9");
}

TEST_F(DebugPanelTest, JumpingFromLevelThreeToTwelveSavesItEndsTheRaceAndRacesTwelveAFrameAfterItIsReady) {
  ASSERT_TRUE(Boot());
  levels().MoveTo(3);
  ASSERT_TRUE(RaceStarted());
  ASSERT_TRUE(game->TickUntil([this] { return std::filesystem::exists(folder / "save.dat"); }, 1'000'000));
  game->Tick(3);
  // The save made at level 3 is kept for comparison: the test boots again only once the file
  // differs from it, because an earlier boot could still load level 3.
  const std::string atThree = folder.Read("save.dat");
  ASSERT_NE(Open(), nullptr);
  // Drops what the first race left in the lists, so that the checks below count the signals of the
  // jump alone.
  ended.clear();
  ready.clear();
  auto* picker = Find<ChooseLevelDebug>();
  picker->OnEndEdit("12");
  // The jump ends the race within the call, in this very frame. The list must hold this number
  // exactly once, although MoveTo is called twice.
  const int jumped = Frame();
  picker->MoveTo();
  picker->MoveTo();  // a second tap before the panel has gone: one jump
  EXPECT_EQ(levels().CurrentLevelNumber(), 12);
  EXPECT_THAT(ended, ElementsAre(jumped));
  game->Tick();
  EXPECT_EQ(Find<DebugPanel>(), nullptr);
  ASSERT_TRUE(RaceOn());
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].level, 12);
  EXPECT_EQ(started.back(), ready[0].frame + 1);
  // Saved: a restart goes on at level 12.
  ASSERT_TRUE(game->TickUntil([&] { return folder.Read("save.dat") != atThree; }, 1'000'000));
  game->Tick(3);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(levels().CurrentLevelNumber(), 12);
}

TEST_F(DebugPanelTest, ALevelThatCannotBeBuiltKeepsThePanelAndTheLevel) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(RaceStarted());
  ASSERT_NE(Open(), nullptr);
  ended.clear();
  auto* picker = Find<ChooseLevelDebug>();
  picker->CurrentLevel = -1;  // as no typed text can make it: the level order refuses it
  picker->MoveTo();
  // The refusal comes before anything has changed: the level stays, no race is ended, and the
  // panel is still there after the tick by which a closed one would be gone.
  EXPECT_EQ(levels().CurrentLevelNumber(), 1);
  EXPECT_TRUE(ended.empty());
  game->Tick();
  EXPECT_NE(Find<DebugPanel>(), nullptr);
}

TEST_F(DebugPanelTest, WinAndLoseEndTheRaceAsTheRiderWould) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(RaceStarted());
  ASSERT_NE(Open(), nullptr);
  ended.clear();
  // Both buttons act within the call, so the signal and the level can be checked without a tick in
  // between.
  Find<LevelDebug>()->Complete();
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(levels().CurrentLevelNumber(), 2);  // won: on to the next level
  Find<LevelDebug>()->Fail();
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_EQ(levels().CurrentLevelNumber(), 2);  // lost: the level stays
}

TEST_F(DebugPanelTest, TheSkinSwitcherGoesRoundThePlayersFigures) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(RaceStarted());
  ASSERT_NE(Open(), nullptr);
  presentation::CharacterSkinsHolder* holder = nullptr;
  // Other figures may carry a skins holder too, so the player's is recognised by the PlayerView
  // above it.
  for (auto* each : game->world.FindObjectsOfType<presentation::CharacterSkinsHolder>())
    if (each->GetComponentInParent<presentation::PlayerView>()) holder = each;
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->skins.size(), 2u);
  auto* skins = Find<CharacterSkinsDebug>();
  // With two skins the index goes from 0 to 1, back to 0 and, with Previous, to 1 again.
  skins->Next();
  EXPECT_EQ(holder->activeSkinIdx, 1);
  skins->Next();  // past the last: the first
  EXPECT_EQ(holder->activeSkinIdx, 0);
  EXPECT_TRUE(holder->skins[0]->activeSelf());
  EXPECT_FALSE(holder->skins[1]->activeSelf());
  skins->Previous();  // before the first: the last
  EXPECT_EQ(holder->activeSkinIdx, 1);
}

TEST_F(DebugPanelTest, TheQualitySelectorLogsEveryChoiceEvenOfTheLevelInUse) {
  ASSERT_TRUE(Boot());
  ASSERT_NE(Open(), nullptr);
  auto* selector = Find<QualitySettingsDropdownSelector>();
  auto& quality = game->world.service<engine::QualitySettings>();
  EXPECT_EQ(selector->dropdownList->options(), engine::QualitySettings::Names());
  EXPECT_EQ(selector->dropdownList->value(), quality.GetQualityLevel());
  // Level 2 is already in use, so this choice changes nothing and still has to be logged.
  selector->OnDropdownItemSelected(2);
  EXPECT_TRUE(log->Contains("<color=green>Changing quality settings: </color>from: \"High\"(2) to: \"High\"(2)"));
  // Changing the dropdown itself reaches the selector too, with no direct call to its method.
  selector->dropdownList->SetValue(0);
  EXPECT_TRUE(log->Contains("<color=green>Changing quality settings: </color>from: \"High\"(2) to: \"Low\"(0)"));
  EXPECT_EQ(quality.GetQualityLevel(), 0);
  EXPECT_FALSE(engine::QualityOf(game->world).fog);
  // The last level is 2, so 9 becomes 2.
  selector->OnDropdownItemSelected(9);  // held to the levels
  EXPECT_EQ(quality.GetQualityLevel(), 2);
  EXPECT_EQ(selector->currentQualityIndex, 2);
  selector->currentQualityIndex = -7;  // set from outside: held to the levels too
  selector->OnDropdownItemSelected(1);
  // The quality in use is still High, yet the message starts from Low: that name is taken from
  // currentQualityIndex, where -7 is held to 0.
  EXPECT_TRUE(log->Contains("<color=green>Changing quality settings: </color>from: \"Low\"(0) to: \"Medium\"(1)"));
}

TEST_F(DebugPanelTest, TheTimeScaleOptionSetsTheRacesPaceAndIsKeptForTheNextStart) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(RaceStarted());
  auto timer = game->binder().GetInstance<race::ITimer>();
  // The scale is set before the timer is initialised, so that the whole count runs at double pace.
  options().Options().front()->UpdateWith(2);
  timer->Init();
  game->Tick(150);  // 2.5 s on the manual clock
  // The timer follows the scaled time: 2.5 s at a scale of 2 make 5 s.
  EXPECT_EQ(timer->Seconds(), 5);
  game->preferences.Flush();  // as the game does when it quits
  // The new boot has only the stored preference to take the scale from.
  ASSERT_TRUE(Boot());
  EXPECT_EQ(game->world.time().timeScale(), 2);
}

TEST_F(DebugPanelTest, TheSaveDumpsOptionWritesTheSavesWhileItIsOn) {
  ASSERT_TRUE(Boot());
  // The options keep a fixed order, Time Scale and then Save Dumps; the name is checked so that a
  // change of order stops the test here.
  auto& dumps = *options().Options()[1];
  ASSERT_EQ(dumps.Name(), "Save Dumps");
  dumps.UpdateWith(1);
  levels().MoveTo(2);  // asks for a save
  ASSERT_TRUE(game->TickUntil([this] { return std::filesystem::exists(folder / "save.dat"); }, 1'000'000));
  game->Tick(3);
  EXPECT_TRUE(std::filesystem::exists(folder / "savefile.unpacked.json"));
  dumps.UpdateWith(0);
  // The dump of the first save is removed, so one found at the end could only come from the
  // second.
  std::filesystem::remove(folder / "savefile.unpacked.json");
  levels().MoveTo(3);
  // A write time other than this one tells that a further save has been written; only then does
  // the absence of a dump prove anything.
  const auto saved = std::filesystem::last_write_time(folder / "save.dat");
  ASSERT_TRUE(game->TickUntil([&] { return std::filesystem::last_write_time(folder / "save.dat") != saved; }, 1'000'000));
  game->Tick(3);
  EXPECT_FALSE(std::filesystem::exists(folder / "savefile.unpacked.json"));
}

}  // namespace
}  // namespace debug
