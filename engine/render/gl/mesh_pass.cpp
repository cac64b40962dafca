#include "engine/render/gl/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/matrix4x4.h"
#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/render_stats.h"
#include "engine/render/gl/scene_render_settings.h"
#include "engine/render/material.h"

namespace engine {
namespace {

// The placement arrives as rows: the model matrix's top three (a world point is their dot
// products with (p, 1)), then the normal matrix's three, which keep normals square to their faces
// under any scale.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 modelRow0;
layout(location = 3) in vec4 modelRow1;
layout(location = 4) in vec4 modelRow2;
layout(location = 5) in vec3 normalRow0;
layout(location = 6) in vec3 normalRow1;
layout(location = 7) in vec3 normalRow2;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
  vec4 local = vec4(position, 1.0);
  worldPosition = vec3(dot(modelRow0, local), dot(modelRow1, local), dot(modelRow2, local));
  worldNormal = vec3(dot(normalRow0, normal), dot(normalRow1, normal), dot(normalRow2, normal));
  gl_Position = viewProjection * vec4(worldPosition, 1.0);
}
)";

// Emission is added after the light, so a lit lamp shines in the shade too; the fog covers both.
constexpr const char* kFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
uniform vec3 baseColor;
uniform vec3 emissionColor;
uniform vec3 towardsLight;
uniform vec3 lightColor;
uniform vec3 ambientColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(worldNormal);
  vec3 lit = baseColor * (ambientColor + lightColor * max(dot(n, towardsLight), 0.0)) + emissionColor;
  fragColor = vec4(Fogged(lit, worldPosition), 1.0);
}
)";

constexpr int kInstanceFloats = 21;  // 3 rows of 4, then 3 rows of 3
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

void SetColor(GLint location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

}  // namespace

MeshPass::MeshPass(GlProfile profile)
    : program(profile, "Mesh", kVertex, WithFog(kFragment)),
      viewProjection(program.Uniform("viewProjection")),
      baseColor(program.Uniform("baseColor")),
      emissionColor(program.Uniform("emissionColor")),
      towardsLight(program.Uniform("towardsLight")),
      lightColor(program.Uniform("lightColor")),
      ambientColor(program.Uniform("ambientColor")),
      fog(program) {
  glGenBuffers(1, &instanceBuffer);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer); }

void MeshPass::Add(const Material& material, const GpuMeshCache::Entry& mesh, const Matrix4x4& localToWorld) {
  if (mesh.indexCount > 0) items.push_back({&material, &mesh, &localToWorld});
}

void MeshPass::WriteInstance(const Matrix4x4& m) {
  for (int row = 0; row < 3; ++row)
    instances.insert(instances.end(), {m(row, 0), m(row, 1), m(row, 2), m(row, 3)});
  // The cofactors of the 3x3 part: its inverse transpose times its determinant, so a mirroring
  // placement (negative determinant) is turned back to keep normals pointing out.
  const Vector3 c0{m(0, 0), m(1, 0), m(2, 0)}, c1{m(0, 1), m(1, 1), m(2, 1)}, c2{m(0, 2), m(1, 2), m(2, 2)};
  Vector3 rows[3] = {Vector3::Cross(c1, c2), Vector3::Cross(c2, c0), Vector3::Cross(c0, c1)};
  const float determinant = Vector3::Dot(c0, rows[0]);
  const float sign = determinant < 0 ? -1.0f : 1.0f;
  // Row r of the cofactor matrix holds component r of each cross product.
  instances.insert(instances.end(), {sign * rows[0].x, sign * rows[1].x, sign * rows[2].x});
  instances.insert(instances.end(), {sign * rows[0].y, sign * rows[1].y, sign * rows[2].y});
  instances.insert(instances.end(), {sign * rows[0].z, sign * rows[1].z, sign * rows[2].z});
}

namespace {

// How much the placement stretches lengths at most: a bounding sphere's radius grows by it.
float LargestScale(const Matrix4x4& m) {
  float largest = 0;
  for (int column = 0; column < 3; ++column) largest = std::max(largest, m.GetColumn(column).XYZ().SqrMagnitude());
  return std::sqrt(largest);
}

bool MaySee(const CameraMatrices& camera, const SceneRenderSettings& settings, const MeshChunk& bounds,
            const Matrix4x4& localToWorld) {
  const Vector3 centre = localToWorld.MultiplyPoint3x4(bounds.centre);
  const float radius = bounds.radius * LargestScale(localToWorld);
  return camera.MaySee(centre, radius) && !HiddenInFog(camera, settings, centre, radius);
}

}  // namespace

void MeshPass::PointInstancesAt(std::size_t instance) const {
  // ES 3.0 has no base instance: an instance's rows are reached by offsetting the attributes.
  const auto* base = reinterpret_cast<const std::uint8_t*>(instance * kInstanceStride);
  for (GLuint row = 0; row < 3; ++row) {
    glVertexAttribPointer(GpuMeshCache::kFirstInstanceAttribute + row, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          base + row * 4 * sizeof(float));
    glVertexAttribPointer(GpuMeshCache::kFirstInstanceAttribute + 3 + row, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          base + (12 + row * 3) * sizeof(float));
  }
}

void MeshPass::DrawChunks(const CameraMatrices& camera, const SceneRenderSettings& settings, const Item& item,
                          std::size_t instance, RenderStats& stats) {
  PointInstancesAt(instance);
  const std::vector<MeshChunk>& chunks = item.mesh->chunks;
  // Neighbouring chunks that may show are one draw.
  for (std::size_t first = 0; first < chunks.size();) {
    if (!MaySee(camera, settings, chunks[first], *item.localToWorld)) {
      ++first;
      continue;
    }
    std::size_t last = first;
    GLsizei count = static_cast<GLsizei>(chunks[first].indexCount);
    while (last + 1 < chunks.size() && MaySee(camera, settings, chunks[last + 1], *item.localToWorld))
      count += static_cast<GLsizei>(chunks[++last].indexCount);
    const auto* offset = reinterpret_cast<const std::uint8_t*>(std::size_t{chunks[first].firstIndex} * sizeof(std::uint32_t));
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, 1);
    ++stats.drawCalls;
    stats.triangles += count / 3;
    first = last + 1;
  }
}

void MeshPass::Draw(const CameraMatrices& camera, const SceneRenderSettings& settings, RenderStats& stats) {
  std::erase_if(items, [&](const Item& item) { return !MaySee(camera, settings, item.mesh->bounds, *item.localToWorld); });
  if (items.empty()) return;
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.material != b.material ? std::less<>()(a.material, b.material) : std::less<>()(a.mesh, b.mesh);
  });
  instances.clear();
  for (const Item& item : items) WriteInstance(*item.localToWorld);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
               GL_STREAM_DRAW);

  program.Use();
  glUniformMatrix4fv(viewProjection, 1, GL_FALSE, camera.viewProjection.Data());
  const Vector3 towards = (-settings.lightDirection).Normalized();
  glUniform3f(towardsLight, towards.x, towards.y, towards.z);
  SetColor(lightColor, settings.lightColor);
  SetColor(ambientColor, settings.ambientColor);
  fog.Set(camera, settings);

  const Material* material = nullptr;
  for (std::size_t start = 0; start < items.size();) {
    std::size_t end = start + 1;
    while (end < items.size() && items[end].material == items[start].material && items[end].mesh == items[start].mesh)
      ++end;
    if (items[start].material != material) {
      material = items[start].material;
      SetColor(baseColor, material->color);
      SetColor(emissionColor, material->emissionColor);
    }
    const GpuMeshCache::Entry& mesh = *items[start].mesh;
    glBindVertexArray(mesh.vertexArray);
    if (mesh.chunks.size() > 1) {
      // A big mesh is drawn a placement at a time, only where its chunks may show.
      for (std::size_t i = start; i < end; ++i) DrawChunks(camera, settings, items[i], i, stats);
    } else {
      PointInstancesAt(start);
      const auto count = static_cast<GLsizei>(end - start);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
      ++stats.drawCalls;
      stats.triangles += mesh.indexCount / 3 * count;
    }
    start = end;
  }
  glBindVertexArray(0);
  items.clear();
}

}  // namespace engine
