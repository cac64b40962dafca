/*
 * Follows the one area a PrefabLevelParent holds as levels are set, replaced and cleaned up.
 * SetLevel puts the new area under the parent's transform at once, while the old one lives until
 * the frame ends. The tests therefore run a frame before they check that something is gone, and
 * watch it through an engine::Ref, which turns false once its object is destroyed.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "levels/area_template.h"
#include "levels/prefab_level_parent.h"

namespace levels {
namespace {

// The game scene's parent object on a world with a context, started by its first frame.
class PrefabLevelParentTest : public ::testing::Test {
 protected:
  // The context must be attached before the first frame, because that frame starts the parent,
  // which then binds itself in the context's binder.
  PrefabLevelParentTest() {
    context.AttachTo(world);
    Frame();
  }

  // The manual clock is not advanced: these tests need frames to end, not time to pass.
  void Frame() { world.loop().Tick(); }
  static Level LevelOn(int number, const char* areaId) {
    const AreaData area{areaId, {{{{0, 0, 0}, {0, 0, 30}}, 8}}};
    return Level(number, std::make_shared<LevelConfig>(), std::make_shared<const AreaTemplate>(area));
  }

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
  engine::Scene& scene = world.scenes().CreateScene("Game");
  engine::GameObject& object = world.Create("PrefabLevelParent");
  PrefabLevelParent& parent = object.AddComponent<PrefabLevelParent>();
};

TEST_F(PrefabLevelParentTest, BindsItselfAndHoldsNoAreaAtFirst) {
  EXPECT_EQ(context.injectionBinder().GetInstance<PrefabLevelParent>().get(), &parent);
  EXPECT_FALSE(parent.Area());
}

TEST_F(PrefabLevelParentTest, SetLevelPlacesTheLevelsAreaUnderTheParent) {
  parent.SetLevel(LevelOn(1, "Area_1"));
  ASSERT_TRUE(parent.Area());
  EXPECT_EQ(parent.Area()->AreaId(), "Area_1");
  EXPECT_EQ(parent.Area()->transform().parent(), &object.transform());
  EXPECT_EQ(parent.Area()->gameObject().name(), "Area_1");
}

TEST_F(PrefabLevelParentTest, TheNextLevelsAreaReplacesThePreviousAtTheEndOfTheFrame) {
  parent.SetLevel(LevelOn(1, "Area_1"));
  Frame();
  const engine::Ref<PrefabArea> first = parent.Area();

  parent.SetLevel(LevelOn(2, "Area_2"));
  EXPECT_TRUE(first);  // both are in the scene until the frame ends
  EXPECT_EQ(parent.Area()->AreaId(), "Area_2");
  // The old area is still a child here, so code that walks the children in this frame meets two
  // areas; Area() already gives the new one.
  EXPECT_EQ(object.transform().childCount(), 2);
  Frame();
  EXPECT_FALSE(first);
  ASSERT_TRUE(parent.Area());
  EXPECT_EQ(object.transform().childCount(), 1);
  // A count of one could also mean that the wrong area went, so the survivor is checked to be the
  // current one.
  EXPECT_EQ(&object.transform().GetChild(0), &parent.Area()->transform());
}

TEST_F(PrefabLevelParentTest, CleanUpDestroysTheAreaAndWithoutOneDoesNothing) {
  // Counted before the first CleanUp, so the comparison shows that cleaning up an empty parent
  // neither adds nor removes objects.
  const int objects = world.objectCount();
  parent.CleanUp();
  Frame();
  EXPECT_EQ(world.objectCount(), objects);

  parent.SetLevel(LevelOn(1, "Area_1"));
  const engine::Ref<PrefabArea> area = parent.Area();
  parent.CleanUp();
  // The reference is cleared within the call, before a frame has run, so the second CleanUp finds
  // no area to destroy.
  EXPECT_FALSE(parent.Area());
  parent.CleanUp();
  Frame();
  EXPECT_FALSE(area);
  EXPECT_EQ(object.transform().childCount(), 0);
}

}  // namespace
}  // namespace levels
