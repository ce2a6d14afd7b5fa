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
  if (normals.size() == positions.size()) return;
  normals.assign(positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    float l = glm::length(n);
    n = l > 1e-12f ? n / l : Vec3Up;
  }
}

std::shared_ptr<Mesh> Mesh::Create(MeshData data) {
  if (data.bounds.Empty()) data.ComputeBounds();
  if (data.normals.size() != data.positions.size()) data.ComputeNormals();
  return std::shared_ptr<Mesh>(new Mesh(std::move(data)));
}

Mesh::Mesh(MeshData d) : data_(std::move(d)) {}
Mesh::~Mesh() = default;

void Mesh::MarkUploaded(std::unique_ptr<Gpu> g) {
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

namespace {
// One interleaved layout for every mesh: position, normal, uv, tangent,
// colour, second uv.
constexpr int kFloatsPerVertex = 18;
}  // namespace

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
      indices.clear();
      break;
    }
    indices.push_back(i);
  }
  std::vector<float> v(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* o = &v[i * kFloatsPerVertex];
    Vec3 p = d.positions[i];
    Vec3 nn = i < d.normals.size() ? d.normals[i] : Vec3Up;
    Vec2 uv = i < d.uv0.size() ? d.uv0[i] : Vec2(0);
    Vec4 t = i < d.tangents.size() ? d.tangents[i] : Vec4(1, 0, 0, 1);
    Vec4 c = i < d.colors.size() ? d.colors[i] : Vec4(1);
    Vec2 uv1 = i < d.uv1.size() ? d.uv1[i] : uv;
    float vals[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, t.x,
                                    t.y, t.z, t.w, c.x, c.y, c.z, c.w, uv1.x, uv1.y};
    std::copy(vals, vals + kFloatsPerVertex, o);
  }

  auto ng = std::make_unique<Mesh::Gpu>();
  ng->generation = gen;
  glGenVertexArrays(1, &ng->vao);
  glGenBuffers(1, &ng->vbo);
  glGenBuffers(1, &ng->ibo);
  glBindVertexArray(ng->vao);
  glBindBuffer(GL_ARRAY_BUFFER, ng->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ng->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const int sizes[6] = {3, 3, 2, 4, 4, 2};
  size_t off = 0;
  for (int a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(off * sizeof(float)));
    off += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  ng->indexCount = static_cast<uint32_t>(indices.size());
  bool any = ng->indexCount > 0;
  mesh.MarkUploaded(std::move(ng));
  return any;
}

}  // namespace ravik
