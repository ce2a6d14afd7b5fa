#include "scenes/yard/shapes.hpp"

namespace ravik::yard {
namespace {

// Appends a quad a-b-c-d (clockwise seen from the front) with one normal.
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvScale = Vec2(1)) {
  // Clockwise seen from the front: cross(b - a, c - a) points at the viewer.
  Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  auto base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  m.uv0.push_back(Vec2(0, 0) * uvScale);
  m.uv0.push_back(Vec2(0, 1) * uvScale);
  m.uv0.push_back(Vec2(1, 1) * uvScale);
  m.uv0.push_back(Vec2(1, 0) * uvScale);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

MeshData GroundGrid(float size, int cells) {
  MeshData m;
  m.name = "Ground";
  cells = std::max(1, cells);
  float step = size / cells, h = size / 2;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      m.positions.push_back({-h + x * step, 0, -h + z * step});
      m.normals.push_back(Vec3Up);
      m.uv0.push_back(Vec2(-h + x * step, -h + z * step) / 4.f);
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      uint32_t i = static_cast<uint32_t>(z * (cells + 1) + x);
      uint32_t r = i + 1, u = i + static_cast<uint32_t>(cells + 1), ur = u + 1;
      // Clockwise seen from above (+y) in a left-handed space.
      for (uint32_t k : {i, u, ur, i, ur, r}) m.indices.push_back(k);
    }
  m.ComputeBounds();
  return m;
}

MeshData BoxMesh(Vec3 s) {
  MeshData m;
  m.name = "Box";
  Vec3 h = s * 0.5f;
  Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
               {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  Quad(m, p[0], p[3], p[2], p[1]);  // back (-z)
  Quad(m, p[5], p[6], p[7], p[4]);  // front (+z)
  Quad(m, p[4], p[7], p[3], p[0]);  // left (-x)
  Quad(m, p[1], p[2], p[6], p[5]);  // right (+x)
  Quad(m, p[3], p[7], p[6], p[2]);  // top (+y)
  Quad(m, p[4], p[0], p[1], p[5]);  // bottom (-y)
  m.ComputeBounds();
  return m;
}

MeshData RampMesh(float w, float l, float hgt) {
  MeshData m;
  m.name = "Ramp";
  float x = w / 2, z = l / 2;
  Vec3 a{-x, 0, -z}, b{x, 0, -z}, c{x, hgt, z}, d{-x, hgt, z}, e{-x, 0, z}, f{x, 0, z};
  Quad(m, a, d, c, b);  // the slope
  Quad(m, f, c, d, e);  // the tall end (+z)
  Quad(m, e, a, b, f);  // bottom
  // Side triangles.
  auto tri = [&](Vec3 p0, Vec3 p1, Vec3 p2) {
    Vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    auto base = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : {p0, p1, p2}) {
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uv0.push_back(Vec2(p.z, p.y));
    }
    for (uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
  };
  tri(a, e, d);  // left side (-x)
  tri(b, c, f);  // right side (+x)
  m.ComputeBounds();
  return m;
}

}  // namespace ravik::yard
