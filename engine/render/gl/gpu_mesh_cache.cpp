/*
 * Keeps one set of GPU buffers for each mesh, keyed by the mesh's address. Get checks and uploads
 * a mesh the first time it is asked for and returns the kept entry after that. The cache does not
 * keep meshes alive: it sees when one has gone, and DropUnused then frees its buffers. Deleting
 * OpenGL objects needs the context, so the cache must go before it does.
 */
#include "engine/render/gl/gpu_mesh_cache.h"

#include <limits>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

// Why the mesh cannot be drawn as it stands, or nullptr. An index past the vertices would make
// the GPU read outside the buffer.
const char* Fault(const MeshData& mesh) {
  if (mesh.normals.size() != mesh.positions.size()) return "its normals do not match its positions";
  if (mesh.indices.size() % 3 != 0) return "its indices are not whole triangles";
  // The count is later cast to GLsizei, where a larger one would overflow.
  if (mesh.indices.size() > static_cast<std::size_t>(std::numeric_limits<GLsizei>::max()))
    return "it has too many indices";
  // With 4 vertices the highest valid index is 3.
  for (std::uint32_t index : mesh.indices)
    if (index >= mesh.positions.size()) return "an index points past its vertices";
  return nullptr;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, entry] : entries) Release(entry);
}

// The user's name serves only the warning. A faulty mesh keeps its entry without buffers, so it is
// checked and reported once, not every frame.
const GpuMeshCache::Entry& GpuMeshCache::Get(const std::shared_ptr<const MeshData>& mesh, std::string_view user) {
  auto [found, isNew] = entries.try_emplace(mesh.get());
  Entry& entry = found->second;
  // An expired entry at this address belonged to a mesh that is gone; this one is new.
  if (!isNew && !entry.source.expired()) return entry;
  // Frees the buffers of the mesh that had this address before; Upload would otherwise overwrite
  // their names and leak them.
  Release(entry);
  entry.source = mesh;
  if (const char* fault = Fault(*mesh)) {
    Log::Warning("Mesh of {0} not drawn: {1}", user, fault);
    return entry;
  }
  if (!mesh->indices.empty()) Upload(*mesh, entry);
  return entry;
}

void GpuMeshCache::Upload(const MeshData& mesh, Entry& entry) {
  // A scratch list kept between uploads, so its memory is used again.
  interleaved.clear();
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    const Vector3& n = mesh.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glGenVertexArrays(1, &entry.vertexArray);
  glGenBuffers(1, &entry.vertexBuffer);
  glGenBuffers(1, &entry.indexBuffer);
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  // Six floats make 24 bytes a vertex, with the normal starting at byte 12.
  constexpr GLsizei kStride = 6 * sizeof(float);
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(kNormalAttribute);
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  for (GLuint i = 0; i < kInstanceAttributes; ++i) {
    glEnableVertexAttribArray(kFirstInstanceAttribute + i);
    // A divisor of 1 moves these on once per instance instead of once per vertex. Where their data
    // lies is not set here.
    glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
  }
  // The split comes first because the bounds and the index upload both read the order it leaves in
  // the list.
  entry.chunks = SplitIntoChunks(mesh, kChunkTriangles, ordered);
  entry.bounds = Bound(mesh.positions, ordered.data(), static_cast<std::uint32_t>(ordered.size()));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);  // part of the vertex array's state
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered.size() * sizeof(std::uint32_t)),
               ordered.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding does not replace the one recorded for this mesh.
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(mesh.indices.size());
  ++uploadCount;
}

void GpuMeshCache::Release(Entry& entry) {
  if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
  if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
  if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
  // Zeroes the names, so releasing an entry again deletes nothing.
  entry = Entry{};
}

void GpuMeshCache::DropUnused() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.source.expired()) {
      // Erasing an entry does not delete its OpenGL objects, so they are released first.
      Release(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
