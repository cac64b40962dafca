/*
 * Runs component lifecycles and owns the game objects. The constructor hooks the world into the
 * loop's phases, and activity changes reach SetHierarchyActive, mostly through RefreshActive,
 * which calls Wake or Sleep on the components. Wake enlists a component for Start, and RunStarts
 * then moves it to the update lists its phases ask for. Destroy only queues; EndFrame empties the
 * queues and compacts the lists. Callbacks can destroy, disable or move objects, so much of this
 * code holds Ref handles and checks them again after a call.
 */
#include "engine/scene/world.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace engine {
namespace {

// Lifecycle callbacks are game code: a failure is logged and the engine goes on.
template <class Call>
void Guarded(Call&& call) {
  try {
    call();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

void CollectTree(GameObject& object, bool includeInactive, const GameObject* skip,
                 std::vector<GameObject*>& out) {
  // Skipping a node drops its whole subtree. For an inactive object that loses nothing, as nothing
  // below it can be active. Parents are added before children, an order DestroyImmediate relies
  // on.
  if (&object == skip || (!includeInactive && !object.activeInHierarchy())) return;
  out.push_back(&object);
  for (auto* child : object.transform().Children())
    CollectTree(child->gameObject(), includeInactive, skip, out);
}

}  // namespace

World::World(Clock& clock, std::uint64_t seed)
    : frameLoop(clock), sceneManager(*this), generator(seed) {
  persistent.loaded = true;
  persistent.awake = true;
  frameLoop.AddPhaseHandler(FramePhase::FixedUpdate,
                            [this] { CallPhase(fixedUpdates, &Component::FixedUpdate); });
  frameLoop.AddPhaseHandler(FramePhase::Start, [this] { RunStarts(); });
  frameLoop.AddPhaseHandler(FramePhase::Update, [this] { CallPhase(updates, &Component::Update); });
  frameLoop.AddPhaseHandler(FramePhase::LateUpdate,
                            [this] { CallPhase(lateUpdates, &Component::LateUpdate); });
  frameLoop.AddPhaseHandler(FramePhase::EndOfFrame, [this] { EndFrame(); });
  frameLoop.AddBusyProbe([this] { return HasFrameWork(); });
  frameLoop.AddPauseListener([this](bool paused) { NotifyPause(paused); });
  frameLoop.AddQuitListener([this] { NotifyQuit(); });
}

World::~World() {
  for (auto* object : ObjectsInOrder(true))
    if (!object->transform().parent()) SetHierarchyActive(*object, false);
  while (!objects.empty()) DestroyImmediate(objects.back()->transform().root().gameObject());
}

bool World::HasFrameWork() const {
  const auto anyBusy = [](const CallList& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->HasFrameWork()) return true;
    return false;
  };
  bool startsDue = false;
  for (size_t i = 0; i < pendingStarts.size(); ++i) startsDue = startsDue || pendingStarts[i] != nullptr;
  return startsDue || anyBusy(fixedUpdates) || anyBusy(updates) || anyBusy(lateUpdates) ||
         !objectsToDestroy.empty() || !componentsToDestroy.empty() || sceneManager.HasPendingOperations();
}

GameObject& World::Create(std::string name, Transform* parent) {
  if (parent) {
    auto& object = CreateInScene(std::move(name), parent->gameObject().scene());
    object.transform().SetParent(parent, false);
    return object;
  }
  Scene* scene = sceneManager.targetScene();
  if (!scene) throw std::logic_error("No scene is loaded to hold the object '" + name + "'");
  return CreateInScene(std::move(name), *scene);
}

GameObject& World::CreateInScene(std::string name, Scene& scene) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), scene);
  object->worldIndex = objects.size();
  scene.roots.push_back(&object->transform());
  auto& created = *object;
  objects.push_back(std::move(object));
  RefreshActive(created);
  return created;
}

GameObject& World::staging() {
  // Made on first use, and again if the holder has been destroyed. Because the holder is inactive,
  // Attach does not wake components added below it, and ObjectsInOrder leaves the subtree out.
  if (!stagingRoot) {
    auto& holder = CreateInScene("[template staging]", persistent);
    holder.SetActive(false);
    stagingRoot = holder;
  }
  return *stagingRoot;
}

void World::AssignScene(GameObject& object, Scene& scene) {
  // A whole subtree shares one scene, so a match here ends the descent.
  if (object.home == &scene) return;
  object.home = &scene;
  for (auto* child : object.transform().Children()) AssignScene(child->gameObject(), scene);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  if (root.transform().parent())
    throw std::invalid_argument("Only a root object can move to another scene: '" + root.name() + "'");
  if (root.home == &scene) return;
  std::erase(root.home->roots, &root.transform());
  scene.roots.push_back(&root.transform());
  AssignScene(root, scene);
  RefreshActive(root);
}

void World::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '{0}' stays in its scene", object.name());
    return;
  }
  MoveToScene(object, persistent);
}

void World::AwakenScene(Scene& scene) {
  scene.awake = true;
  // Copied, as the callbacks run by RefreshActive may change scene.roots during the loop.
  const auto roots = scene.roots;
  for (auto* root : roots) RefreshActive(root->gameObject());
}

void World::RefreshActive(GameObject& object) {
  const Transform* parent = object.transform().parent();
  // A root takes its scene's awake flag in place of a parent, so objects in a scene not yet
  // awakened stay inactive, without Awake, until AwakenScene.
  const bool above = parent ? parent->gameObject().hierarchyActive : object.home->awake;
  const bool active = object.selfActive && above;
  if (active != object.hierarchyActive) SetHierarchyActive(object, active);
}

void World::SetHierarchyActive(GameObject& object, bool active) {
  Ref<GameObject> alive(object);
  object.hierarchyActive = active;
  // The index stays valid when a callback adds to `parts`. If a callback flips the object's state,
  // a nested call has already handled the components and children, so this one stops.
  for (size_t i = 0; i < object.parts.size() && alive && object.hierarchyActive == active; ++i) {
    Component& component = *object.parts[i];
    if (active)
      Wake(component);
    else
      Sleep(component, true);
  }
  if (!alive || object.hierarchyActive != active) return;
  // Held by Ref and checked again against the parent, since callbacks in one child can destroy or
  // move another; a moved one was refreshed by SetParent.
  std::vector<Ref<GameObject>> children;
  for (auto* child : object.transform().Children()) children.emplace_back(child->gameObject());
  for (auto& child : children)
    if (child && child->transform().parent() == &object.transform()) RefreshActive(*child);
}

void World::Wake(Component& component) {
  Ref<Component> alive(component);
  if (!component.awoken) {
    // Set before the call, so Awake runs once even if it throws or toggles the object.
    component.awoken = true;
    Guarded([&] { component.Awake(); });
  }
  // Awake runs even on a disabled component, but OnEnable does not. The conditions are tested
  // after Awake because it may have destroyed, disabled or deactivated the component, or already
  // made it live through a nested Wake.
  if (alive && component.isEnabled && !component.live && component.owner->hierarchyActive) {
    component.live = true;
    Enlist(component);
    Guarded([&] { component.OnEnable(); });
  }
}

void World::Sleep(Component& component, bool stopRoutines) {
  // OnDisable is called only for a component that Wake made live, so one disabled from the start
  // gets neither callback.
  if (component.live) {
    component.live = false;
    Delist(component);
    Guarded([&] { component.OnDisable(); });
  }
  // Deactivating or destroying stops the component's routines, while SetEnabled passes false and
  // lets them run on.
  if (stopRoutines) frameLoop.routines().StopAll(&component);
}

void World::Attach(Component& component) {
  if (component.owner->hierarchyActive) Wake(component);
}

void World::SetEnabled(Component& component, bool enabled) {
  if (component.isEnabled == enabled) return;
  component.isEnabled = enabled;
  if (!component.owner->hierarchyActive || component.destroying) return;
  if (enabled)
    Wake(component);
  else
    Sleep(component, false);
}

void World::Enlist(Component& component) {
  using Slot = Component::Slot;
  // Until Start is due to run, a component is listed only for it, so no update phase reaches it
  // first. A slot below zero means not listed, which guards against a second entry.
  if (!component.started) {
    if (component.slots[Slot::kStartSlot] < 0)
      pendingStarts.Add(&component, component.slots[Slot::kStartSlot]);
    return;
  }
  if (component.phases & kPhaseFixedUpdate)
    fixedUpdates.Add(&component, component.slots[Slot::kFixedUpdateSlot]);
  if (component.phases & kPhaseUpdate) updates.Add(&component, component.slots[Slot::kUpdateSlot]);
  if (component.phases & kPhaseLateUpdate)
    lateUpdates.Add(&component, component.slots[Slot::kLateUpdateSlot]);
}

void World::Delist(Component& component) {
  using Slot = Component::Slot;
  // The order must match Component::Slot, whose values index this array, as in CompactLists.
  CallList* lists[] = {&pendingStarts, &fixedUpdates, &updates, &lateUpdates};
  for (int slot = 0; slot < Slot::kSlotCount; ++slot)
    if (component.slots[slot] >= 0) lists[slot]->Remove(component.slots[slot]);
}

void World::RunStarts() {
  // Components enabled during this pass (by another's Start) start in it too.
  for (size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* component = pendingStarts[i];
    if (!component) continue;
    pendingStarts.Remove(component->slots[Component::kStartSlot]);
    component->started = true;
    Ref<Component> alive(component);
    Guarded([&] { component->Start(); });
    if (alive && component->live) Enlist(*component);
  }
}

void World::CallPhase(CallList& list, void (Component::*call)()) {
  // Components enlisted during the pass wait for the next one.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* component = list[i]) {
      // Caught per component, so one failure does not cost the later ones their call.
      try {
        (component->*call)();
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
}

void World::EndFrame() {
  // Scene work comes first so that objects it queues for destruction go in this same frame, and
  // compaction last to close the gaps destruction leaves.
  sceneManager.ProcessPending();
  ProcessDestroyQueues();
  CompactLists();
}

void World::CompactLists() {
  CallList* lists[] = {&pendingStarts, &fixedUpdates, &updates, &lateUpdates};
  // Compacting shifts entries, so each component's stored slot has to follow, or a later Delist
  // would remove the wrong one.
  for (int slot = 0; slot < Component::kSlotCount; ++slot)
    lists[slot]->Compact([slot](Component& component, int index) { component.slots[slot] = index; });
}

void World::Destroy(GameObject& object) {
  if (object.destroyQueued) return;
  object.destroyQueued = true;
  objectsToDestroy.emplace_back(object);
}

// A component may be queued twice; its Ref is empty by the second turn, so ProcessDestroyQueues
// skips it.
void World::Destroy(Component& component) { componentsToDestroy.emplace_back(component); }

void World::ProcessDestroyQueues() {
  // OnDestroy may destroy more; those go in the same end of frame.
  while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
    // Taken out before the loop, because callbacks may append to the queue and that would
    // invalidate the iteration.
    auto components = std::move(componentsToDestroy);
    componentsToDestroy.clear();
    for (auto& component : components)
      if (component) DestroyImmediate(*component);
    auto doomed = std::move(objectsToDestroy);
    objectsToDestroy.clear();
    for (auto& object : doomed)
      if (object) DestroyImmediate(*object);
  }
}

void World::DestroyImmediate(Component& component) {
  if (component.destroying) return;
  Sleep(component, true);
  component.destroying = true;
  if (component.awoken) Guarded([&] { component.OnDestroy(); });
  Delist(component);
  auto& parts = component.owner->parts;
  std::erase_if(parts, [&](const auto& part) { return part.get() == &component; });
}

void World::DestroyImmediate(GameObject& object) {
  if (object.destroying) return;
  object.destroying = true;
  object.destroyQueued = true;
  Ref<GameObject> alive(object);
  if (object.hierarchyActive) SetHierarchyActive(object, false);
  if (!alive) return;
  std::vector<GameObject*> tree;
  CollectTree(object, true, nullptr, tree);
  for (auto* member : tree)
    for (auto& part : member->parts) {
      Component& component = *part;
      if (component.destroying) continue;
      component.destroying = true;
      frameLoop.routines().StopAll(&component);
      if (component.awoken) Guarded([&] { component.OnDestroy(); });
      Delist(component);
    }
  if (!alive) return;
  // Must come before the link is cleared, as SiblingList reads parentTransform.
  std::erase(object.transform().SiblingList(), &object.transform());
  object.transform().parentTransform = nullptr;
  // Children first, so no transform outlives its parent.
  CollectTree(object, true, nullptr, tree = {});
  // Collected again because OnDestroy may have changed the tree. The list runs parent first, such
  // as [root, A, A1, B], so walking it backwards frees B, A1, A and then root.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) Release(**it);
}

void World::Release(GameObject& object) {
  const size_t index = object.worldIndex;
  std::unique_ptr<GameObject> owned = std::move(objects[index]);
  if (index + 1 != objects.size()) {
    // Fills the gap with the last entry: releasing index 1 of 5 moves the object at index 4 to 1
    // and updates its worldIndex. The order of `objects` therefore carries no meaning, and
    // ObjectsInOrder walks the scenes instead.
    objects[index] = std::move(objects.back());
    objects[index]->worldIndex = index;
  }
  objects.pop_back();
}

std::vector<GameObject*> World::ObjectsInOrder(bool includeInactive) const {
  std::vector<GameObject*> ordered;
  const GameObject* skip = stagingRoot.Get();
  auto collect = [&](const Scene& scene) {
    for (auto* root : scene.roots) CollectTree(root->gameObject(), includeInactive, skip, ordered);
  };
  for (int i = 0; i < sceneManager.sceneCount(); ++i) collect(sceneManager.GetSceneAt(i));
  collect(persistent);
  return ordered;
}

std::vector<Ref<Component>> World::LiveComponents() const {
  std::vector<Ref<Component>> live;
  for (auto* object : ObjectsInOrder(false))
    for (auto& part : object->parts)
      if (part->live) live.emplace_back(*part);
  return live;
}

void World::NotifyPause(bool paused) {
  // The list is a snapshot: a component destroyed by an earlier callback is skipped, and one
  // enabled meanwhile is not told.
  for (auto& component : LiveComponents())
    if (component) Guarded([&] { component->OnApplicationPause(paused); });
}

void World::NotifyQuit() {
  for (auto& component : LiveComponents())
    if (component) Guarded([&] { component->OnApplicationQuit(); });
}

}  // namespace engine
