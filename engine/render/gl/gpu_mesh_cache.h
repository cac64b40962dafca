#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/mesh_chunks.h"
#include "engine/render/mesh_data.h"

namespace engine {

// The meshes on the GPU, one copy per MeshData, uploaded when first drawn and deleted once the
// MeshData is gone (it is immutable, so a live one never needs uploading again). Each has its
// vertex array with the mesh's attributes and the per-instance attributes the mesh pass points
// at its instance buffer. Needs a current context for its whole life.
class GpuMeshCache {
 public:
  // Vertex attribute locations the mesh shader declares.
  static constexpr GLuint kPositionAttribute = 0;
  static constexpr GLuint kNormalAttribute = 1;
  static constexpr GLuint kFirstInstanceAttribute = 2;  // then one per instance row
  static constexpr GLuint kInstanceAttributes = 6;      // 3 rows of the model matrix, 3 of the normal matrix

  struct Entry {
    std::weak_ptr<const MeshData> source;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;  // 0: nothing to draw (an empty or a broken mesh)
    MeshChunk bounds;        // the whole mesh
    std::vector<MeshChunk> chunks;  // in index order; more than one only for a big mesh
  };

  // Triangles per chunk of a big mesh: few enough that a road behind the camera is left out,
  // enough that a whole visible road is a few draws.
  static constexpr std::uint32_t kChunkTriangles = 1024;

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The GPU copy of `mesh`, uploaded now if it is new. A mesh whose normals or indices do not
  // fit its positions is not uploaded: one warning naming `user`, and an entry with nothing to
  // draw, so it is not checked again while it lives.
  const Entry& Get(const std::shared_ptr<const MeshData>& mesh, std::string_view user);
  // Deletes the copies of meshes nothing holds any more.
  void DropUnused();

  int uploads() const { return uploadCount; }  // since the last ResetUploads
  void ResetUploads() { uploadCount = 0; }
  std::size_t size() const { return entries.size(); }

 private:
  void Upload(const MeshData& mesh, Entry& entry);
  static void Release(Entry& entry);

  std::unordered_map<const MeshData*, Entry> entries;
  std::vector<float> interleaved;       // scratch for uploads
  std::vector<std::uint32_t> ordered;  // the indices in chunk order, scratch for uploads
  int uploadCount = 0;
};

}  // namespace engine
