#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

// Two overlapping images on one canvas: "Back" at (100, 100) and "Front", its later sibling, at
// (150, 150), both 200 x 200; "Child" of Back at Back's (0, 0), 50 x 50.
class RaycastTest : public testing_support::UiTest {
 protected:
  Canvas& canvas = MakeCanvas();
  Image& back = MakeImage("Back", canvas, {100, 100}, {200, 200});
  Image& child = MakeImage("Child", back, {0, 0}, {50, 50});
  Image& front = MakeImage("Front", canvas, {150, 150}, {200, 200});
};

TEST_F(RaycastTest, TopmostIsTheLastInHierarchyOrder) {
  EXPECT_EQ(ui().Raycast({120, 120}), &child.gameObject());  // a child over its parent
  EXPECT_EQ(ui().Raycast({200, 120}), &back.gameObject());
  EXPECT_EQ(ui().Raycast({200, 200}), &front.gameObject());  // a later sibling over an earlier one
  EXPECT_EQ(ui().Raycast({50, 50}), nullptr);
  EXPECT_EQ(ui().Raycast({300, 300}), &front.gameObject());
  EXPECT_EQ(ui().Raycast({350, 350}), nullptr);  // the maximum edges are outside
  front.transform().SetAsFirstSibling();
  EXPECT_EQ(ui().Raycast({200, 200}), &back.gameObject());
}

TEST_F(RaycastTest, SkipsInactiveObjectsDisabledGraphicsAndNonTargets) {
  front.gameObject().SetActive(false);
  EXPECT_EQ(ui().Raycast({200, 200}), &back.gameObject());
  back.SetRaycastTarget(false);
  EXPECT_EQ(ui().Raycast({200, 200}), nullptr);
  EXPECT_EQ(ui().Raycast({120, 120}), &child.gameObject());
  child.SetEnabled(false);
  EXPECT_EQ(ui().Raycast({120, 120}), nullptr);
  // A label over a button does not take its press.
  back.SetRaycastTarget(true);
  MakeRect("Label", back, {0, 0}, {200, 200}).gameObject().AddComponent<Text>();
  EXPECT_EQ(ui().Raycast({200, 200}), &back.gameObject());
}

TEST_F(RaycastTest, GroupsThatDoNotBlockRaycastsHideTheirWholeSubtree) {
  auto& group = back.gameObject().AddComponent<CanvasGroup>();
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(ui().Raycast({120, 120}), nullptr);
  EXPECT_EQ(ui().Raycast({200, 200}), &front.gameObject());
  group.SetEnabled(false);
  EXPECT_EQ(ui().Raycast({120, 120}), &child.gameObject());
  // Not interactable still blocks: the press lands there and goes nowhere.
  group.SetEnabled(true);
  group.SetBlocksRaycasts(true);
  group.SetInteractable(false);
  EXPECT_EQ(ui().Raycast({120, 120}), &child.gameObject());
}

TEST_F(RaycastTest, HigherSortingOrderCanvasesLieOver) {
  Canvas& popup = MakeCanvas("Popup");
  Image& cover = MakeImage("Cover", popup, {0, 0}, {1080, 1920});
  EXPECT_EQ(ui().Raycast({200, 200}), &cover.gameObject());  // equal orders: the later canvas
  canvas.SetSortingOrder(5);
  EXPECT_EQ(ui().Raycast({200, 200}), &front.gameObject());
  EXPECT_EQ(ui().Raycast({900, 900}), &cover.gameObject());  // nothing of the higher canvas there
  canvas.gameObject().SetActive(false);
  EXPECT_EQ(ui().Raycast({200, 200}), &cover.gameObject());
  popup.SetEnabled(false);
  EXPECT_EQ(ui().Raycast({200, 200}), nullptr);
}

TEST_F(RaycastTest, HitsTheMovedRectInScreenPixels) {
  platform.SetScreen(540, 960, 220, {0, 0, 540, 960});  // 0.5 px per unit
  EXPECT_EQ(ui().Raycast({100, 100}), &front.gameObject());  // (200, 200) units
  front.transform().SetLocalPosition({400, 0, 0});
  EXPECT_EQ(ui().Raycast({100, 100}), &back.gameObject());
  EXPECT_EQ(ui().Raycast({290, 100}), &front.gameObject());  // (580, 200) units
}

TEST_F(RaycastTest, ObjectsDestroyedNowAreGone) {
  world.DestroyImmediate(front.gameObject());
  EXPECT_EQ(ui().Raycast({300, 300}), nullptr);
  world.DestroyImmediate(canvas.gameObject());
  EXPECT_EQ(ui().Raycast({120, 120}), nullptr);
}

}  // namespace
}  // namespace engine::ui
