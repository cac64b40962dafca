/*
 * Checks the tree of game objects in a world: placement relative to parents, sibling order, lookup
 * by path and by component type, activity, destruction and layers. Tests build small trees with
 * world.Create, change them and read the result back. Where callbacks matter, a Probe component
 * adds its calls to the fixture's events, so their order can be compared as a list. Deferred
 * destruction takes effect when Frame runs, immediate destruction at once.
 */
#include <stdexcept>

#include "engine/log/capture.h"
#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

using testing_support::Events;
using testing_support::Probe;
using HierarchyTest = testing_support::WorldTest;

// Compares each component within 1e-4, since rotations through sines and cosines do not give exact
// floats.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(HierarchyTest, WorldPlacementComposesParentPositionRotationAndScale) {
  auto& parent = world.Create("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = world.Create("Child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});

  // Turning 90° about y takes forward to right; the parent's scale doubles the offset.
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  // The point is the child's own world position, so in the child's space it is the origin.
  ExpectNear(child.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});

  child.transform().SetPosition({10, 0, -4});
  // The offset from the parent is (0, 0, -4). Undoing the 90° turn gives (4, 0, 0), and dividing
  // by the scale of 2 gives (2, 0, 0).
  ExpectNear(child.transform().localPosition(), {2, 0, 0});
  parent.transform().SetLocalPosition({0, 0, 0});  // children follow
  ExpectNear(child.transform().position(), {0, 0, -4});
}

TEST_F(HierarchyTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
  auto& parent = world.Create("Parent");
  parent.transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 0, 90));
  struct Case {
    bool worldPositionStays;
    Vector3 expectedPosition;
    Vector3 expectedLocal;
  };
  // Euler(0, 0, 90) turns right into up, so world (6, 0, 0) is local (0, -1, 0).
  for (const Case& c : {Case{true, {6, 0, 0}, {0, -1, 0}}, Case{false, {5, 6, 0}, {6, 0, 0}}}) {
    // Each case needs a new child, as the one before stays under the parent.
    auto& child = world.Create("Child");
    child.transform().SetPosition({6, 0, 0});
    // When false, the old (6, 0, 0) is kept as the local position: the parent turns it into (0, 6,
    // 0) and adds its own (5, 0, 0), which makes (5, 6, 0).
    child.transform().SetParent(&parent.transform(), c.worldPositionStays);
    ExpectNear(child.transform().position(), c.expectedPosition);
    ExpectNear(child.transform().localPosition(), c.expectedLocal);
  }
}

TEST_F(HierarchyTest, ParentingUnderOwnDescendantIsRefused) {
  auto& top = world.Create("Top");
  auto& below = world.Create("Below", &top.transform());
  // Accepting this would close a loop, and a walk up the parents would never reach a root. The
  // next check shows that the refused call left the tree as it was.
  EXPECT_THROW(top.transform().SetParent(&below.transform()), std::invalid_argument);
  EXPECT_EQ(below.transform().parent(), &top.transform());
}

TEST_F(HierarchyTest, SiblingIndexOrdersChildrenAndRoots) {
  auto& parent = world.Create("Parent");
  auto& a = world.Create("A", &parent.transform());
  auto& b = world.Create("B", &parent.transform());
  auto& c = world.Create("C", &parent.transform());
  // The order goes from A, B, C to C, A, B.
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(&parent.transform().GetChild(0), &c.transform());
  // An index past the end means last place, so the order becomes C, B, A with A at 2 and B at 1.
  a.transform().SetSiblingIndex(99);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(parent.transform().Find("B"), &b.transform());
  EXPECT_EQ(parent.transform().Find("Nope"), nullptr);

  auto& root2 = world.Create("Root2");
  // Roots are siblings of one another: Parent has index 0 and the newer Root2 index 1.
  EXPECT_EQ(root2.transform().GetSiblingIndex(), 1);
  root2.transform().SetAsFirstSibling();
  EXPECT_EQ(parent.scene().GetRootGameObjects().front(), &root2);
}

TEST_F(HierarchyTest, FindFollowsPaths) {
  auto& top = world.Create("Top");
  auto& middle = world.Create("Middle", &top.transform());
  auto& leaf = world.Create("Leaf", &middle.transform());
  EXPECT_EQ(top.transform().Find("Middle/Leaf"), &leaf.transform());
  // Holds for a grandparent too, not just for the direct parent.
  EXPECT_TRUE(leaf.transform().IsChildOf(top.transform()));
  EXPECT_EQ(&leaf.transform().root(), &top.transform());
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsTheParentChain) {
  auto& parent = world.Create("Parent");
  auto& child = world.Create("Child", &parent.transform());
  child.AddComponent<Probe>(events, "child");
  // Switching the parent off disables the child's component but leaves the child's own flag set.
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // Changes the child's own flag while the parent is already off, so no callback follows.
  // Switching the parent on again brings none either, because that flag now keeps the child
  // inactive.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(true);
  // Awake runs once, while OnEnable comes again with the later activation.
  EXPECT_EQ(events, (Events{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));

  auto& sleeper = world.Create("Sleeper");
  sleeper.SetActive(false);
  // Moving an active object under an inactive parent disables it just as switching the parent off
  // would.
  child.transform().SetParent(&sleeper.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(events.back(), "child.OnDisable");
}

TEST_F(HierarchyTest, HandlesKnowWhetherTheirObjectStillExists) {
  auto& object = world.Create("A");
  auto& probe = object.AddComponent<Probe>(events, "a");
  Ref<GameObject> objectRef(object);
  Ref<Probe> probeRef(probe);
  // A handle to a derived component converts to one of its base type and must notice the
  // destruction as well.
  Ref<Component> asComponent = probeRef;
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
  world.Destroy(object);
  EXPECT_TRUE(objectRef);  // until the end of the frame
  // Finishes the frame, which carries out the pending Destroy; the component handles go empty
  // together with their object.
  Frame();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asComponent);
  EXPECT_EQ(probeRef.Get(), nullptr);

  auto& other = world.Create("B");
  Ref<GameObject> otherRef(other);
  world.DestroyImmediate(other);
  EXPECT_FALSE(otherRef);
}

TEST_F(HierarchyTest, DestroyingAParentTakesItsChildren) {
  auto& parent = world.Create("Parent");
  auto& child = world.Create("Child", &parent.transform());
  child.AddComponent<Probe>(events, "child");
  Ref<GameObject> childRef(child);
  // Taken while both objects exist, so the parent and its child together lower the count by 2.
  const int before = world.objectCount();
  world.DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.objectCount(), before - 2);
  EXPECT_EQ(events, (Events{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(HierarchyTest, ComponentLookupsInSelfChildrenAndParents) {
  // Empty types are enough here, since the lookups go by type. Marker sits on top and leaf with
  // Other between them, so a search from middle finds a different Marker upwards than downwards.
  struct Marker : Component {};
  struct Other : Component {};
  auto& top = world.Create("Top");
  auto& middle = world.Create("Middle", &top.transform());
  auto& leaf = world.Create("Leaf", &middle.transform());
  auto& topMarker = top.AddComponent<Marker>();
  auto& leafMarker = leaf.AddComponent<Marker>();
  middle.AddComponent<Other>();

  EXPECT_EQ(top.GetComponent<Marker>(), &topMarker);
  EXPECT_EQ(middle.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(), &leafMarker);
  EXPECT_EQ(middle.GetComponentInParent<Marker>(), &topMarker);
  // The search includes the object it starts from and lists it before its descendants.
  EXPECT_EQ(top.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&topMarker, &leafMarker}));
  EXPECT_EQ(leafMarker.GetComponentInParent<Other>(), middle.GetComponent<Other>());

  // Searches pass over inactive objects unless true is given, which the pairs of checks below show
  // for children and for the whole world.
  leaf.SetActive(false);
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(true), &leafMarker);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(), std::vector<Marker*>{&topMarker});
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&topMarker, &leafMarker}));
  EXPECT_EQ(world.FindObjectOfType<Other>(), middle.GetComponent<Other>());
}

TEST_F(HierarchyTest, LayersAreNamedAndRangeChecked) {
  auto& layers = world.layers();
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("UI"), 5);
  EXPECT_EQ(layers.NameToLayer("DeadCharacter"), -1);
  layers.SetName(9, "DeadCharacter");
  EXPECT_EQ(layers.NameToLayer("DeadCharacter"), 9);
  EXPECT_EQ(layers.LayerToName(9), "DeadCharacter");
  // Each known name sets the bit of its layer and an unknown one adds nothing: 1 + 512 = 513.
  EXPECT_EQ(layers.GetMask({"Default", "DeadCharacter", "missing"}), (1 << 0) | (1 << 9));
  // Layers run from 0 to 31, one for each bit of a 32-bit mask, so 32 is the first number refused.
  EXPECT_THROW(layers.SetName(32, "x"), std::out_of_range);

  auto& object = world.Create("A");
  object.SetLayer(31);
  EXPECT_EQ(object.layer(), 31);
  EXPECT_THROW(object.SetLayer(32), std::out_of_range);
  EXPECT_THROW(object.SetLayer(-1), std::out_of_range);
}

}  // namespace
}  // namespace engine
