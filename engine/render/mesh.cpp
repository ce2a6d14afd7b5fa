/*
 * Completes mesh data on the CPU and uploads it to GL when a draw needs it. Create() and Share()
 * fill in missing bounds and normals, and Prepare() then builds one interleaved vertex buffer and
 * one index buffer. The upload is reused until the data is edited or the context generation
 * changes.
 */
#include "engine/render/mesh.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/detail/gpu_mesh.hpp"

namespace ravik {

void MeshData::ComputeBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  bounds.min = bounds.max = positions[0];
  for (const Vec3& p : positions) bounds.Encapsulate(p);
}

void MeshData::ComputeNormals() {
  // One normal per vertex counts as complete; with any other count all of them are computed
  // afresh.
  if (normals.size() == positions.size()) return;
  normals.assign(positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product is added at full length, twice the triangle's area, so large triangles
    // weigh more in a shared vertex's normal.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    float l = glm::length(n);
    // Vertices that no triangle uses, or only triangles without area, have no direction to
    // normalise and point up; dividing would give NaN.
    n = l > 1e-12f ? n / l : Vec3Up;
  }
}

std::shared_ptr<Mesh> Mesh::Create(MeshData data) {
  if (data.bounds.Empty()) data.ComputeBounds();
  if (data.normals.size() != data.positions.size()) data.ComputeNormals();
  return std::shared_ptr<Mesh>(new Mesh(std::move(data)));
}

std::shared_ptr<Mesh> Mesh::Share(std::shared_ptr<const MeshData> data) {
  // Null gives an empty mesh, so callers get a valid pointer either way.
  if (!data) return Create({});
  // Data that still lacks its bounds or normals gets them in a copy.
  if (data->bounds.Empty() || data->normals.size() != data->positions.size()) return Create(*data);
  auto m = std::shared_ptr<Mesh>(new Mesh({}));
  m->shared_ = std::move(data);
  return m;
}

Mesh::Mesh(MeshData d) : data_(std::move(d)) {}
Mesh::~Mesh() = default;

void Mesh::MarkUploaded(std::unique_ptr<Gpu> g) {
  // Replacing the pointer destroys the previous Gpu, whose destructor deletes its buffers if they
  // belong to the current context.
  gpu_ = std::move(g);
  dirty_ = false;
}

Mesh::Gpu::~Gpu() {
  // Buffers of a context that is gone went with it.
  if (generation != gl::Generation() || !generation) return;
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
}

// Returns whether there is something to draw, uploading first if needed. Without an attached
// context it makes no GL call and returns false.
bool gpu::Prepare(Mesh& mesh) {
  uint32_t gen = gl::Generation();
  if (!gen) return false;
  Mesh::Gpu* g = mesh.gpu();
  if (g && !mesh.dirty() && g->generation == gen) return g->indexCount > 0;

  const MeshData& d = mesh.data();
  size_t n = d.positions.size();
  std::vector<uint32_t> indices;
  indices.reserve(d.indices.size());
  for (uint32_t i : d.indices) {
    if (i >= n) {
      Log::Error(Cat("render: mesh ", d.name, " has index ", i, " past its ", n, " vertices; not drawn"));
      // One bad index empties the whole list, yet the upload still goes on with indexCount 0. That
      // marks the mesh as uploaded, so the error is logged once per edit or context and not at
      // every draw.
      indices.clear();
      break;
    }
    indices.push_back(i);
  }
  // Interleaved: position, normal and uv always; tangent and colour only
  // when the mesh has them (the shaders read them only then, and a missing
  // tangent reads as the renderer's constant one). Every byte here is held
  // and fetched again for each draw by a software renderer.
  bool tangents = !d.tangents.empty(), colors = !d.colors.empty();
  // Counted in floats: 8 for the base, 12 with tangents or colours, 16 with both, which makes 64
  // bytes a vertex.
  const size_t stride = 8 + (tangents ? 4 : 0) + (colors ? 4 : 0);
  std::vector<float> v(n * stride);
  for (size_t i = 0; i < n; ++i) {
    float* o = &v[i * stride];
    Vec3 p = d.positions[i];
    Vec3 nn = i < d.normals.size() ? d.normals[i] : Vec3Up;
    Vec2 uv = i < d.uv0.size() ? d.uv0[i] : Vec2(0);
    float base[8] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y};
    o = std::copy(base, base + 8, o);
    if (tangents) {
      Vec4 t = i < d.tangents.size() ? d.tangents[i] : Vec4(1, 0, 0, 1);
      float tv[4] = {t.x, t.y, t.z, t.w};
      o = std::copy(tv, tv + 4, o);
    }
    if (colors) {
      Vec4 c = i < d.colors.size() ? d.colors[i] : Vec4(1);
      float cv[4] = {c.x, c.y, c.z, c.w};
      std::copy(cv, cv + 4, o);
    }
  }

  auto ng = std::make_unique<Mesh::Gpu>();
  ng->generation = gen;
  glGenVertexArrays(1, &ng->vao);
  glGenBuffers(1, &ng->vbo);
  glGenBuffers(1, &ng->ibo);
  glBindVertexArray(ng->vao);
  glBindBuffer(GL_ARRAY_BUFFER, ng->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to happen while ng->vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ng->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei bytes = static_cast<GLsizei>(stride * sizeof(float));
  auto attrib = [&](GLuint a, int size, size_t offset) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, size, GL_FLOAT, GL_FALSE, bytes, reinterpret_cast<const void*>(offset * sizeof(float)));
  };
  attrib(kAttribPosition, 3, 0);
  attrib(kAttribNormal, 3, 3);
  attrib(kAttribUV, 2, 6);
  // Follows the order the loop above wrote: colour starts at float 12 after a tangent, at 8
  // without one.
  size_t off = 8;
  if (tangents) {
    attrib(kAttribTangent, 4, off);
    off += 4;
  }
  if (colors) attrib(kAttribColor, 4, off);
  // Unbound so that later buffer bindings do not change this mesh's vertex array.
  glBindVertexArray(0);
  ng->indexCount = static_cast<uint32_t>(indices.size());
  bool any = ng->indexCount > 0;
  mesh.MarkUploaded(std::move(ng));
  return any;
}

}  // namespace ravik
