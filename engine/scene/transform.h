#pragma once

#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Placement of a game object in its parent's frame, with cached world placement. Every game
// object has exactly one; it lives and dies with the object.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner; }

  // Local placement, relative to the parent.
  const Vector3& localPosition() const { return localPos; }
  const Quaternion& localRotation() const { return localRot; }
  const Vector3& localScale() const { return localScl; }
  Vector3 localEulerAngles() const { return localRot.EulerAngles(); }  // degrees, 0..360
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  void SetLocalEulerAngles(const Vector3& degrees);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // World placement.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;  // the world scale, ignoring skew from rotated parents
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // Directions of the world rotation's axes.
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void SetForward(const Vector3& direction);  // turns the object to face `direction`

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale
  void Translate(const Vector3& offset, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());

  // Hierarchy.
  Transform* parent() const { return parentTransform; }
  Transform& root();
  // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
  // world placement is kept, otherwise the local one. A parent inside this object's own subtree
  // is a programming fault (std::invalid_argument).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children.size()); }
  Transform& GetChild(int index) const { return *children.at(index); }
  const std::vector<Transform*>& Children() const { return children; }
  Transform* Find(std::string_view path) const;  // "Child/Grandchild" by names; nullptr if none
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class World;
  friend class Scene;

  void MarkDirty();
  void Refresh() const;  // the world position, rotation and scale
  void RefreshMatrix() const;  // those and the local-to-world matrix
  std::vector<Transform*>& SiblingList() const;

  GameObject* owner;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
  Vector3 localPos = Vector3::Zero();
  Quaternion localRot = Quaternion::Identity();
  Vector3 localScl = Vector3::One();

  // World placement, recomputed on demand; a dirty transform's descendants are all dirty too.
  // The matrix is made only when asked for (by this transform's children among others): most
  // leaves of a tree are read for their position and rotation alone.
  mutable bool dirty = true;
  mutable bool matrixDirty = true;  // true whenever `dirty` is
  mutable Vector3 worldPos;
  mutable Quaternion worldRot;
  mutable Vector3 worldScale;
  mutable Matrix4x4 localToWorld;
};

}  // namespace engine
