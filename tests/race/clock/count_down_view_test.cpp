/*
 * Tests the view that animates the start graphic and calls a callback when its countdown is over.
 * The fixture builds the HUD and runs one frame; the tests then start a countdown and step the
 * manual clock to chosen moments. Callbacks made by Record append their name to `ended`, which
 * shows which countdown ended and how often. The later tests interrupt the course with a second
 * countdown, a missing graphic, a callback that starts another one and a destroyed view.
 */
#include "race/clock/count_down_view.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "tests/race/clock/count_downs_fixture.h"

namespace race {
namespace {

// The HUD's start graphic with its two labels, filled before it wakes as the scene's load has it.
class CountDownViewTest : public testing::CountDownsTest {
 protected:
  CountDownViewTest() {
    engine::GameObject& hud = world.Create("CountDown");
    hud.SetActive(false);
    graphic = &world.Create("Go", &hud.transform());
    countLabel = &world.Create("Count", &hud.transform()).AddComponent<engine::ui::Text>();
    nextCountLabel = &world.Create("NextCount", &hud.transform()).AddComponent<engine::ui::Text>();
    // The labels begin white, so the clear colour expected of them later can only have come from
    // the view.
    countLabel->SetColor(engine::Color::White());
    nextCountLabel->SetColor(engine::Color::White());
    view = &hud.AddComponent<CountDownView>();
    view->go = graphic;
    view->countLabel = countLabel;
    view->nextCountLabel = nextCountLabel;
    hud.SetActive(true);
    Pass(0.1);
  }

  float Scale() const { return graphic->transform().localScale().x; }
  std::function<void()> Record(std::string name) {
    return [this, name] { ended.push_back(name); };
  }

  // No end for 0.69 s, then `name`'s alone at 0.7 s, and no other after it.
  void ExpectOnlyEndSevenTenthsOn(const std::string& name) {
    // Pass splits this into six frames of 0.1 s and one of 0.09 s, so the next 0.01 s lands on 0.7
    // s.
    Pass(0.69);
    EXPECT_TRUE(ended.empty());
    Pass(0.01);
    EXPECT_EQ(ended, std::vector<std::string>{name});
    Pass(2.0);
    EXPECT_EQ(ended, std::vector<std::string>{name});
  }

  engine::GameObject* graphic = nullptr;
  engine::ui::Text* countLabel = nullptr;
  engine::ui::Text* nextCountLabel = nullptr;
  CountDownView* view = nullptr;
  std::vector<std::string> ended;
};

TEST_F(CountDownViewTest, HiddenUntilTheCountDown) {
  EXPECT_EQ(graphic->transform().localScale(), engine::Vector3::Zero());
  EXPECT_EQ(countLabel->color(), engine::Color::Clear());
  EXPECT_EQ(nextCountLabel->color(), engine::Color::Clear());
}

TEST_F(CountDownViewTest, PopsInHoldsAndShrinksAwayThenEndsAfterSevenTenths) {
  view->CountDown(Record("first"));
  struct Moment {
    double at;  // seconds since CountDown
    float scale;
    size_t ends;
  };
  // Shrinking eases in: 1 - t * t of the 0.3 s from 0.4 s on.
  const auto shrunk = [](double at) { return static_cast<float>(1 - (at - 0.4) / 0.3 * (at - 0.4) / 0.3); };
  // At 0.6 s two thirds of the shrinking have passed, so the scale is 1 - 4/9, about 0.556; at
  // 0.69 s it is about 0.066.
  const std::vector<Moment> moments = {
      {0.1, 1.0f, 0},         {0.4, 1.0f, 0}, {0.6, shrunk(0.6), 0}, {0.69, shrunk(0.69), 0},
      {0.7, 0.0f, 1},         {2.0, 0.0f, 1},
  };
  double now = 0;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.at);
    // Moments count from CountDown, so only the difference from the previous one is passed.
    Pass(moment.at - now);
    now = moment.at;
    EXPECT_NEAR(Scale(), moment.scale, 1e-4);
    EXPECT_EQ(ended.size(), moment.ends);
  }
  EXPECT_EQ(countLabel->color(), engine::Color::Clear());  // the labels are not written
}

TEST_F(CountDownViewTest, ASecondCountDownDropsTheFirstsEnd) {
  view->CountDown(Record("first"));
  // The first end would be due 0.3 s into the second countdown, well inside the 0.69 s in which no
  // end may come.
  Pass(0.4);
  view->CountDown(Record("second"));
  ExpectOnlyEndSevenTenthsOn("second");
}

TEST_F(CountDownViewTest, WithoutItsGraphicTheCountDownKeepsItsTime) {
  world.Destroy(*graphic);
  Pass(0.1);
  view->CountDown(Record("first"));
  ExpectOnlyEndSevenTenthsOn("first");
}

TEST_F(CountDownViewTest, AnEndThatStartsTheNextCountDownGetsAFullOne) {
  // The view is still inside its own end when CountDown is called again, so finishing the first
  // must not wipe out the second. Started at 0.7 s, the second ends at 1.4 s.
  view->CountDown([this] {
    ended.push_back("first");
    view->CountDown(Record("second"));
  });
  Pass(0.7);
  EXPECT_EQ(ended, std::vector<std::string>{"first"});
  Pass(0.69);
  EXPECT_EQ(ended, std::vector<std::string>{"first"});
  Pass(0.01);
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CountDownViewTest, GoneViewNeverEnds) {
  view->CountDown(Record("first"));
  Pass(0.2);
  world.Destroy(view->gameObject());
  Pass(2.0);
  EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace race
