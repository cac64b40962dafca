/*
 * Treats each object's local position, rotation and scale as the source and derives the world
 * values lazily. Setters write local values and call MarkDirty; getters go through Refresh or
 * RefreshMatrix, which bring the ancestors up to date first. World setters convert into the
 * parent's frame and then use the local setters. The hierarchy half edits sibling lists, which are
 * a parent's children or the scene's roots, and SetParent also passes the change on to the World.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

// Stopping at a dirty transform is sound only because its whole subtree is dirty already; Refresh
// keeps that true by cleaning the parent before the child.
void Transform::MarkDirty() {
  if (dirty) return;
  dirty = matrixDirty = true;
  for (auto* child : children) child->MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty) return;
  if (parentTransform) {
    parentTransform->RefreshMatrix();
    worldPos = parentTransform->localToWorld.MultiplyPoint3x4(localPos);
    worldRot = parentTransform->worldRot * localRot;
    worldScale = Vector3::Scale(parentTransform->worldScale, localScl);
  } else {
    worldPos = localPos;
    worldRot = localRot;
    worldScale = localScl;
  }
  dirty = false;
}

void Transform::RefreshMatrix() const {
  Refresh();
  if (!matrixDirty) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
  // The parent's matrix is current here even if Refresh returned early: this transform was cleaned
  // after its parent's matrix, and a later change to the parent would have marked it dirty.
  localToWorld = parentTransform ? parentTransform->localToWorld * local : local;
  matrixDirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPos = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRot = rotation.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScl = scale;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPos = position;
  localRot = rotation.Normalized();
  MarkDirty();
}

Vector3 Transform::position() const {
  Refresh();
  return worldPos;
}

Quaternion Transform::rotation() const {
  Refresh();
  return worldRot;
}

Vector3 Transform::lossyScale() const {
  Refresh();
  return worldScale;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  RefreshMatrix();
  return localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  // Undoes the product in Refresh: parent * (inverse(parent) * rotation) gives back the requested
  // world rotation.
  SetLocalRotation(parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * rotation
                                   : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetForward(const Vector3& direction) {
  SetRotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
  return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return localToWorldMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
  // TransformDirection leaves scale out, so an offset of 2 moves 2 world units even on an object
  // scaled by 3.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRot * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  if (direction.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
  Transform* top = this;
  while (top->parentTransform) top = top->parentTransform;
  return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parentTransform)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto* child : children) {
    if (child->owner->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed search below one match goes on to the next sibling: with two children named A,
    // "A/B" finds B under the second if the first has none.
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Transform*>& Transform::SiblingList() const {
  return parentTransform ? parentTransform->children : owner->scene().roots;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = SiblingList();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = SiblingList();
  // The index counts places with this transform taken out: moving A to 2 in [A, B, C] leaves [B,
  // C], then gives [B, C, A]. SetAsLastSibling passes 3 there, which is clamped to 2.
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parentTransform) return;
  if (parent && parent->IsChildOf(*this))
    throw std::invalid_argument("Cannot parent '" + owner->name() + "' under its own descendant '" +
                                parent->owner->name() + "'");
  // The world values are computed through the parent link, so they have to be read before it
  // changes.
  const Vector3 keptPosition = position();
  const Quaternion keptRotation = rotation();
  const Vector3 keptScale = lossyScale();

  // SiblingList depends on parentTransform, so this transform must leave the old list before the
  // link is replaced.
  std::erase(SiblingList(), this);
  parentTransform = parent;
  if (parent) {
    parent->children.push_back(this);
    owner->world().AssignScene(*owner, parent->owner->scene());
  } else {
    owner->scene().roots.push_back(this);
  }
  MarkDirty();

  if (worldPositionStays) {
    SetPosition(keptPosition);
    SetRotation(keptRotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
    // Divides per axis, matching the product in Refresh: a kept scale of 3 under a parent scale of
    // 2 becomes 1.5. A zero parent axis gives 0 instead of a division by zero.
    SetLocalScale({parentScale.x != 0 ? keptScale.x / parentScale.x : 0,
                   parentScale.y != 0 ? keptScale.y / parentScale.y : 0,
                   parentScale.z != 0 ? keptScale.z / parentScale.z : 0});
  }
  // Runs last because it can call component callbacks, which then see the finished placement and
  // hierarchy.
  owner->world().RefreshActive(*owner);
}

}  // namespace engine
