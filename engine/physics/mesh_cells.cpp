/*
 * Copies the leaves of a mesh's quantized tree into a uniform grid and answers small box queries
 * from it. Build reads the leaves in node order, sizes the grid, then counts and places them.
 * ProcessTriangles quantizes a box, finds the cells it covers and passes their leaves to Report
 * for the exact test. A leaf's index is its rank in the tree, so ascending indices give the tree's
 * order. Queries over several cells share one scratch list, so a callback must not start another
 * on the same object.
 */
#include "engine/physics/mesh_cells.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kCellMetres = 2;  // a ground ray's box, half a metre long, meets one or two cells
constexpr int kMostCellsPerAxis = 1024;
constexpr long kMostCells = 1 << 18;  // 1 MB of cell starts at most
constexpr int kMostCellsPerQuery = 8;  // a longer box walks the tree

// The mesh data as btBvhTriangleMeshShape's box query reads it, for one part.
struct PartData {
  const unsigned char* vertices = nullptr;
  int vertexCount = 0;
  PHY_ScalarType vertexType = PHY_FLOAT;
  int vertexStride = 0;
  const unsigned char* indices = nullptr;
  int indexStride = 0;
  int faceCount = 0;
  PHY_ScalarType indexType = PHY_INTEGER;
};

bool Overlap(const unsigned short* lowA, const unsigned short* highA, const unsigned short* lowB,
             const unsigned short* highB) {
  for (int axis = 0; axis < 3; ++axis)
    if (lowA[axis] > highB[axis] || highA[axis] < lowB[axis]) return false;
  return true;
}

}  // namespace

std::unique_ptr<MeshCells> MeshCells::Build(btBvhTriangleMeshShape& shape) {
  btOptimizedBvh* tree = shape.getOptimizedBvh();
  if (tree == nullptr || !tree->isQuantized()) return nullptr;
  const btStridingMeshInterface& mesh = *shape.getMeshInterface();
  const btVector3& scaling = mesh.getScaling();
  const QuantizedNodeArray& nodes = tree->getQuantizedNodeArray();
  if (nodes.size() == 0) return nullptr;
  std::unique_ptr<MeshCells> made(new MeshCells(*tree));
  // The nodes the tree's walk visits: the root and, for an inner root, the subtree it spans.
  const int end = nodes[0].isLeafNode() ? 1 : std::min(nodes[0].getEscapeIndex(), nodes.size());
  std::vector<PartData> parts(static_cast<std::size_t>(mesh.getNumSubParts()));
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    PartData& part = parts[static_cast<std::size_t>(i)];
    mesh.getLockedReadOnlyVertexIndexBase(&part.vertices, part.vertexCount, part.vertexType, part.vertexStride,
                                          &part.indices, part.indexStride, part.faceCount, part.indexType, i);
    mesh.unLockReadOnlyVertexBase(i);
    // The corners below are read through float and unsigned int pointers, so double vertices or
    // 16-bit indices would be misread.
    if (part.vertexType != PHY_FLOAT || part.indexType != PHY_INTEGER) return nullptr;
  }
  for (int n = 0; n < end; ++n) {
    const btQuantizedBvhNode& node = nodes[n];
    if (!node.isLeafNode()) continue;
    Leaf leaf;
    std::copy_n(node.m_quantizedAabbMin, 3, leaf.low);
    std::copy_n(node.m_quantizedAabbMax, 3, leaf.high);
    leaf.part = node.getPartId();
    leaf.triangle = node.getTriangleIndex();
    if (leaf.part < 0 || leaf.part >= static_cast<int>(parts.size())) return nullptr;
    const PartData& part = parts[static_cast<std::size_t>(leaf.part)];
    if (leaf.triangle < 0 || leaf.triangle >= part.faceCount) return nullptr;
    const auto* corners = reinterpret_cast<const unsigned int*>(part.indices + leaf.triangle * part.indexStride);
    for (int j = 0; j < 3; ++j) {
      if (corners[j] >= static_cast<unsigned>(part.vertexCount)) return nullptr;
      const auto* vertex = reinterpret_cast<const float*>(part.vertices + corners[j] * part.vertexStride);
      leaf.corners[j] = btVector3(vertex[0] * scaling.getX(), vertex[1] * scaling.getY(), vertex[2] * scaling.getZ());
    }
    made->leaves.push_back(leaf);
  }
  // Cells about kCellMetres across over the mesh's bounds (the tree's quantized space spans them).
  const btVector3 extent = shape.getLocalAabbMax() - shape.getLocalAabbMin();
  long total = 1;
  for (int axis = 0; axis < 3; ++axis) {
    // An extent of 5 m gives ceil(2.5) = 3 cells, and a flat axis still gets one. The cap is
    // applied to the float, so a huge extent cannot overflow the int.
    const float count = std::ceil(extent[axis] / kCellMetres);
    made->cells[axis] = count >= 1 ? static_cast<int>(std::min(count, static_cast<float>(kMostCellsPerAxis))) : 1;
    total *= made->cells[axis];
  }
  // Halves the widest axis, rounding up, until the grid fits: 1024 x 1024 x 1 becomes 512 x 1024,
  // then 512 x 512, exactly kMostCells. The total goes first because it divides by the old width.
  while (total > kMostCells) {
    int* widest = std::max_element(made->cells, made->cells + 3);
    total = total / *widest * ((*widest + 1) / 2);
    *widest = (*widest + 1) / 2;
  }
  // Each leaf goes into every cell its bounds cover, in leaf order.
  std::vector<int> counts(static_cast<std::size_t>(total) + 1, 0);
  // CellOf scales 0..65535 down to 0..cells - 1: with 3 cells, 65535 * 3 >> 16 is 2, so the top
  // bound stays inside the grid.
  const auto forCells = [&](const Leaf& leaf, auto&& visit) {
    for (int z = made->CellOf(2, leaf.low[2]); z <= made->CellOf(2, leaf.high[2]); ++z)
      for (int y = made->CellOf(1, leaf.low[1]); y <= made->CellOf(1, leaf.high[1]); ++y)
        for (int x = made->CellOf(0, leaf.low[0]); x <= made->CellOf(0, leaf.high[0]); ++x)
          visit(made->CellIndex(x, y, z));
  };
  // Counts go one slot late so that the running sum turns them into starts: cells holding 2, 0 and
  // 3 leaves give 0, 2, 0, 3 and then 0, 2, 2, 5, the last being the size of cellLeaves.
  for (const Leaf& leaf : made->leaves) forCells(leaf, [&](int cell) { ++counts[static_cast<std::size_t>(cell) + 1]; });
  for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  // The starts are copied before the next pass, which advances counts as write positions.
  made->cellStart = counts;
  made->cellLeaves.resize(static_cast<std::size_t>(counts.back()));
  for (int i = 0; i < static_cast<int>(made->leaves.size()); ++i)
    forCells(made->leaves[static_cast<std::size_t>(i)],
             [&](int cell) { made->cellLeaves[static_cast<std::size_t>(counts[static_cast<std::size_t>(cell)]++)] = i; });
  made->gathered.reserve(made->cellLeaves.size());
  return made;
}

// A leaf that shares a cell with the box may still miss it, hence the test. The callback gets a
// copy of the corners because it takes a non-const pointer and could change them.
void MeshCells::Report(btTriangleCallback& callback, const Leaf& leaf, const unsigned short* low,
                       const unsigned short* high) const {
  if (!Overlap(low, high, leaf.low, leaf.high)) return;
  btVector3 triangle[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
  callback.processTriangle(triangle, leaf.part, leaf.triangle);
}

bool MeshCells::ProcessTriangles(btTriangleCallback& callback, const btVector3& low, const btVector3& high) {
  unsigned short queryLow[3], queryHigh[3];
  // The last argument picks the rounding, down for the low corner and up for the high one, so
  // rounding never shrinks the box.
  tree.quantizeWithClamp(queryLow, low, 0);
  tree.quantizeWithClamp(queryHigh, high, 1);
  int from[3], to[3], count = 1;
  for (int axis = 0; axis < 3; ++axis) {
    from[axis] = CellOf(axis, queryLow[axis]);
    to[axis] = CellOf(axis, queryHigh[axis]);
    count *= to[axis] - from[axis] + 1;
  }
  // Refuses before any callback has run, so the caller can walk the tree instead without reporting
  // a triangle twice: 2 x 2 x 2 cells pass, 3 x 3 x 1 do not.
  if (count > kMostCellsPerQuery) return false;
  if (count == 1) {
    const int cell = CellIndex(from[0], from[1], from[2]);
    for (int i = cellStart[static_cast<std::size_t>(cell)]; i < cellStart[static_cast<std::size_t>(cell) + 1]; ++i)
      Report(callback, leaves[static_cast<std::size_t>(cellLeaves[static_cast<std::size_t>(i)])], queryLow, queryHigh);
    return true;
  }
  // A leaf in several of the cells is reported once, in the tree's order.
  gathered.clear();
  for (int z = from[2]; z <= to[2]; ++z)
    for (int y = from[1]; y <= to[1]; ++y)
      for (int x = from[0]; x <= to[0]; ++x) {
        const auto cell = static_cast<std::size_t>(CellIndex(x, y, z));
        gathered.insert(gathered.end(), cellLeaves.begin() + cellStart[cell], cellLeaves.begin() + cellStart[cell + 1]);
      }
  // unique drops only neighbouring repeats, so the sort must come first: cells holding 3, 7 and 3,
  // 5 give 3, 3, 5, 7 and then 3, 5, 7.
  std::sort(gathered.begin(), gathered.end());
  gathered.erase(std::unique(gathered.begin(), gathered.end()), gathered.end());
  for (const int leaf : gathered) Report(callback, leaves[static_cast<std::size_t>(leaf)], queryLow, queryHigh);
  return true;
}

}  // namespace engine::detail
