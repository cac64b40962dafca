/*
 * Checks that a mesh library hands back the very pointer registered under a name and throws for
 * meshes it cannot accept. Each spoiled mesh starts as a fresh valid triangle with one thing
 * changed, so the exception comes from that change.
 */
#include "engine/render/mesh_library.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::shared_ptr<MeshData> Triangle() {
  auto mesh = std::make_shared<MeshData>();
  // Cross((0, 1, 0), (1, 0, 0)) is (0, 0, -1), so the winding agrees with the normals below.
  mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh->indices = {0, 1, 2};
  return mesh;
}

TEST(MeshLibrary, FindsWhatWasRegisteredAndReplacesByName) {
  MeshLibrary library;
  EXPECT_EQ(library.Find("Box"), nullptr);
  const auto first = Triangle();
  library.Register("Box", first);
  EXPECT_EQ(library.Find("Box"), first);
  const auto second = Triangle();
  library.Register("Box", second);
  EXPECT_EQ(library.Find("Box"), second);
  EXPECT_EQ(library.size(), 1u);
}

TEST(MeshLibrary, RefusesMeshesTheRendererCouldNotDraw) {
  MeshLibrary library;
  EXPECT_THROW(library.Register("", Triangle()), std::invalid_argument);
  EXPECT_THROW(library.Register("Null", nullptr), std::invalid_argument);
  auto fewNormals = Triangle();
  fewNormals->normals.pop_back();
  EXPECT_THROW(library.Register("FewNormals", fewNormals), std::invalid_argument);
  auto partTriangle = Triangle();
  partTriangle->indices.push_back(0);
  EXPECT_THROW(library.Register("PartTriangle", partTriangle), std::invalid_argument);
  auto pastTheEnd = Triangle();
  // Three positions make 2 the last valid index, so 3 is the first past the end.
  pastTheEnd->indices[2] = 3;
  EXPECT_THROW(library.Register("PastTheEnd", pastTheEnd), std::invalid_argument);
  EXPECT_EQ(library.size(), 0u);
}

}  // namespace
}  // namespace engine
