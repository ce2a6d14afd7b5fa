/*
 * Builds and edits triangle meshes: vertices lie in one shared list, and each material owns a list
 * of indices into it. Quad and Append add vertices first and then indices that point at them, so
 * indices stay valid as long as vertices are only appended. Append does the real work of placing
 * parts, and Transform is an Append into an empty mesh. Winding and normals have to agree, so
 * whatever mirrors or flips a mesh handles both.
 */
#include "content/mesh/mesh.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace ravik::content {

// The reference lasts until another material is added, since growing `parts` may move the lists.
std::vector<uint32_t>& Mesh::Indices(int material) {
  for (auto& p : parts)
    if (p.material == material) return p.indices;
  parts.push_back({material, {}});
  return parts.back().indices;
}

uint32_t Mesh::Add(const Vertex& v) {
  vertices.push_back(v);
  return static_cast<uint32_t>(vertices.size() - 1);
}

uint32_t Mesh::Add(Vec3 p, Vec3 n, Vec2 uv) { return Add(Vertex{p, n, uv}); }

void Mesh::Tri(int material, uint32_t a, uint32_t b, uint32_t c) {
  auto& idx = Indices(material);
  idx.insert(idx.end(), {a, b, c});
}

void Mesh::Quad(int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv0, Vec2 uv1) {
  // With corners clockwise in left-handed space this cross product points to the viewer. If a, b
  // and c lie on one line it is zero, and up is used instead of dividing by zero.
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  n = len > 0 ? n / len : Vec3(0, 1, 0);
  uint32_t ia = Add(a, n, {uv0.x, uv0.y});
  uint32_t ib = Add(b, n, {uv0.x, uv1.y});
  uint32_t ic = Add(c, n, {uv1.x, uv1.y});
  uint32_t id = Add(d, n, {uv1.x, uv0.y});
  // The quad is split along a-c, and both triangles keep its clockwise order.
  Tri(material, ia, ib, ic);
  Tri(material, ia, ic, id);
}

// `other` must be a different mesh, because its lists are read while this one grows. Joint numbers
// are copied as they are, so both meshes must mean the same skin.
void Mesh::Append(const Mesh& other, const Mat4& m, int material) {
  uint32_t base = static_cast<uint32_t>(vertices.size());
  // Skinning data follows the vertices; unskinned parts get joint 0 at weight 1.
  if (!joints.empty() || !other.joints.empty()) {
    // Vertices added before any skinning are filled in first, keeping one entry per vertex.
    joints.resize(base, glm::u16vec4(0));
    weights.resize(base, Vec4(1, 0, 0, 0));
    if (other.joints.size() == other.vertices.size()) {
      joints.insert(joints.end(), other.joints.begin(), other.joints.end());
      weights.insert(weights.end(), other.weights.begin(), other.weights.end());
    } else {
      joints.insert(joints.end(), other.vertices.size(), glm::u16vec4(0));
      weights.insert(weights.end(), other.vertices.size(), Vec4(1, 0, 0, 0));
    }
  }
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling, where
  // the plain matrix would tilt them.
  Mat3 nm = glm::transpose(glm::inverse(Mat3(m)));
  // A negative determinant, as from Scale({-1, 1, 1}), turns triangles inside out; two corners are
  // swapped below to undo it.
  bool mirrored = glm::determinant(Mat3(m)) < 0;
  for (const auto& v : other.vertices) {
    Vec3 n = nm * v.n;
    float len = glm::length(n);
    vertices.push_back({Vec3(m * Vec4(v.p, 1)), len > 0 ? n / len : v.n, v.uv});
  }
  for (const auto& part : other.parts) {
    auto& idx = Indices(material >= 0 ? material : part.material);
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      uint32_t a = part.indices[i] + base, b = part.indices[i + 1] + base, c = part.indices[i + 2] + base;
      if (mirrored) std::swap(b, c);
      idx.insert(idx.end(), {a, b, c});
    }
  }
}

// Parts of different materials merge into a single index list, in their old order.
Mesh& Mesh::Recolor(int material) {
  Mesh out;
  out.vertices = vertices;
  for (const auto& part : parts) {
    auto& idx = out.Indices(material);
    idx.insert(idx.end(), part.indices.begin(), part.indices.end());
  }
  *this = std::move(out);
  return *this;
}

void Mesh::Transform(const Mat4& m) {
  Mesh out;
  out.Append(*this, m);
  *this = std::move(out);
}

// Normals are negated together with the winding, so lighting follows the new front side.
void Mesh::FlipWinding() {
  for (auto& p : parts)
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) std::swap(p.indices[i + 1], p.indices[i + 2]);
  for (auto& v : vertices) v.n = -v.n;
}

void Mesh::ComputeNormals() {
  std::vector<Vec3> acc(vertices.size(), Vec3(0));
  for (const auto& p : parts)
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
      const Vec3& a = vertices[p.indices[i]].p;
      const Vec3& b = vertices[p.indices[i + 1]].p;
      const Vec3& c = vertices[p.indices[i + 2]].p;
      // The cross product's length is twice the triangle's area, so summing it unnormalised gives
      // larger triangles more weight.
      Vec3 n = glm::cross(b - a, c - a);
      for (int k = 0; k < 3; ++k) acc[p.indices[i + k]] += n;
    }
  for (size_t i = 0; i < vertices.size(); ++i) {
    float len = glm::length(acc[i]);
    // A vertex that no triangle uses, or whose sum cancels out, keeps its old normal.
    if (len > 1e-12f) vertices[i].n = acc[i] / len;
  }
}

size_t Mesh::TriangleCount() const {
  size_t n = 0;
  for (const auto& p : parts) n += p.indices.size() / 3;
  return n;
}

Vec3 Mesh::Min() const {
  // Starting from a real vertex avoids a made-up limit. Vertices that no triangle uses count too.
  if (vertices.empty()) return Vec3(0);
  Vec3 m = vertices[0].p;
  for (const auto& v : vertices) m = glm::min(m, v.p);
  return m;
}

Vec3 Mesh::Max() const {
  if (vertices.empty()) return Vec3(0);
  Vec3 m = vertices[0].p;
  for (const auto& v : vertices) m = glm::max(m, v.p);
  return m;
}

Mat4 Translate(Vec3 t) { return glm::translate(Mat4(1), t); }
Mat4 Scale(Vec3 s) { return glm::scale(Mat4(1), s); }
// Rotations follow the game's left-handed sense: RotateY(90) turns +z onto +x.
Mat4 RotateX(float degrees) { return glm::rotate(Mat4(1), glm::radians(degrees), Vec3(1, 0, 0)); }
Mat4 RotateY(float degrees) { return glm::rotate(Mat4(1), glm::radians(degrees), Vec3(0, 1, 0)); }
// The angle is negated here, unlike for x and y: RotateZ(90) turns +y onto +x.
Mat4 RotateZ(float degrees) { return glm::rotate(Mat4(1), glm::radians(-degrees), Vec3(0, 0, 1)); }

// `up` need not be at right angles to `forward`, as it is rebuilt from the other two axes. It must
// not be parallel to it, or the cross product is zero and cannot be normalised.
Mat4 Frame(Vec3 origin, Vec3 forward, Vec3 up) {
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::normalize(glm::cross(up, f));
  Vec3 u = glm::cross(f, r);
  Mat4 m(1);
  m[0] = Vec4(r, 0);
  m[1] = Vec4(u, 0);
  m[2] = Vec4(f, 0);
  m[3] = Vec4(origin, 1);
  return m;
}

}  // namespace ravik::content
