#pragma once

// A triangle mesh's leaves sorted into a grid of cells, for short rays.
// Internal to the physics library: only its .cpp files include this header, since no engine
// header may name a Bullet type.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// The leaves of a mesh shape's quantized tree (one triangle each), sorted into a grid of cells
// over the mesh. A box query reads the leaves of the few cells the box covers instead of walking
// the tree from its root; it reports the same triangles as the tree's walk, in the same order
// (the tree's), with the same corners, so a ray's hit is the one the walk gives, ties included.
// The tree must stay as it was built (the physics never refits one).
class MeshCells {
 public:
  // Null for a mesh whose tree or data are of a kind the cells do not read (then the tree's own
  // walk serves).
  static std::unique_ptr<MeshCells> Build(btBvhTriangleMeshShape& shape);

  // Hands `callback` each triangle whose quantized bounds meet those of [low, high], in mesh
  // space, as btBvhTriangleMeshShape::processAllTriangles does. False, having reported nothing,
  // when the box covers more cells than a short ray would.
  bool ProcessTriangles(btTriangleCallback& callback, const btVector3& low, const btVector3& high);

 private:
  struct Leaf {
    unsigned short low[3], high[3];  // the tree's quantized bounds of the triangle
    int part, triangle;
    btVector3 corners[3];  // as the tree's walk reads them: scaled by the mesh's scaling
  };

  explicit MeshCells(const btQuantizedBvh& tree) : tree(tree) {}
  int CellOf(int axis, unsigned short quantized) const {
    return static_cast<int>((static_cast<unsigned>(quantized) * static_cast<unsigned>(cells[axis])) >> 16);
  }
  int CellIndex(int x, int y, int z) const { return (z * cells[1] + y) * cells[0] + x; }
  void Report(btTriangleCallback& callback, const Leaf& leaf, const unsigned short* low,
              const unsigned short* high) const;

  const btQuantizedBvh& tree;
  int cells[3] = {1, 1, 1};  // per axis
  std::vector<Leaf> leaves;  // in the tree's order
  std::vector<int> cellStart;  // leaves of cell i: cellLeaves[cellStart[i] .. cellStart[i + 1])
  std::vector<int> cellLeaves;  // leaf indices, ascending within a cell
  std::vector<int> gathered;  // leaves of a box spanning cells, with room for every cell's, so no query allocates
};

}  // namespace engine::detail
