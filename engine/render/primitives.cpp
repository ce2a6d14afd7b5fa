/*
 * Generates simple solids as MeshData, centred on the origin except for the ramp, which stands on
 * y = 0. Each generator appends positions, normals, uv0 and indices, then calls Finish, which
 * turns the triangles to agree with the normals and derives tangents, bounds and the single
 * submesh. Generators may therefore list a triangle's corners in either order, but their normals
 * must point outwards. Vertices are shared only where the normal and texture coordinate agree, so
 * hard edges and texture seams have duplicates.
 */
#include "engine/render/primitives.hpp"

#include <cmath>

namespace ravik::Primitives {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a flat grid centred on c. u and v are half sides, so the corners lie at c ± u ± v, and
// the grid has (divU + 1) * (divV + 1) vertices: 4 for the default single cell. Both division
// counts must be at least 1, as they are divided by. Indices start from the vertices already in d,
// so calls can be stacked into one mesh.
void AddQuad(MeshData& d, Vec3 c, Vec3 u, Vec3 v, Vec3 n, int divU = 1, int divV = 1, Vec2 uvScale = {1, 1}) {
  uint32_t base = static_cast<uint32_t>(d.positions.size());
  for (int j = 0; j <= divV; ++j)
    for (int i = 0; i <= divU; ++i) {
      float a = static_cast<float>(i) / divU, b = static_cast<float>(j) / divV;
      d.positions.push_back(c + u * (a * 2 - 1) + v * (b * 2 - 1));
      d.normals.push_back(n);
      d.uv0.push_back({a * uvScale.x, b * uvScale.y});
    }
  for (int j = 0; j < divV; ++j)
    for (int i = 0; i < divU; ++i) {
      uint32_t a = base + static_cast<uint32_t>(j * (divU + 1) + i);
      uint32_t b = a + 1, cc = a + static_cast<uint32_t>(divU + 1), dd = cc + 1;
      d.indices.insert(d.indices.end(), {a, cc, dd, a, dd, b});
    }
}

// Call it last, with one normal and one uv0 for each position; with fewer, the tangent pass
// returns without writing anything.
void Finish(MeshData& d) {
  OrientToNormals(d);
  ComputeTangents(d);
  d.ComputeBounds();
  d.submeshes = {{0, static_cast<uint32_t>(d.indices.size())}};
}

}  // namespace

// Makes each triangle counterclockwise seen from the side its normals point to. The three corner
// normals are summed, so curved surfaces with differing normals work too. A triangle without area
// gives a dot product of 0 and stays as it is.
void OrientToNormals(MeshData& d) {
  if (d.normals.size() != d.positions.size()) return;
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
    Vec3 face = glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]);
    Vec3 n = d.normals[a] + d.normals[b] + d.normals[c];
    if (glm::dot(face, n) < 0) std::swap(d.indices[i + 1], d.indices[i + 2]);
  }
}

// Sums each triangle's texture directions into its corners, then makes the sum perpendicular to
// the normal and of unit length. Vertices shared by several triangles so get a blended tangent.
void ComputeTangents(MeshData& d) {
  size_t n = d.positions.size();
  if (d.uv0.size() != n || d.normals.size() != n) return;
  std::vector<Vec3> tan(n, Vec3(0)), bit(n, Vec3(0));
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
    Vec3 e1 = d.positions[b] - d.positions[a], e2 = d.positions[c] - d.positions[a];
    Vec2 t1 = d.uv0[b] - d.uv0[a], t2 = d.uv0[c] - d.uv0[a];
    float det = t1.x * t2.y - t2.x * t1.y;
    // A triangle with no area in texture space has no direction to give and would divide by zero.
    // The upright sides of Ramp are such triangles, as their texture coordinates come from x and z
    // only.
    if (std::fabs(det) < 1e-12f) continue;
    float r = 1 / det;
    Vec3 t = (e1 * t2.y - e2 * t1.y) * r, bt = (e2 * t1.x - e1 * t2.x) * r;
    for (uint32_t k : {a, b, c}) {
      tan[k] += t;
      bit[k] += bt;
    }
  }
  d.tangents.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 nn = d.normals[i];
    // Removing the part along the normal leaves the tangent in the surface plane; this relies on
    // the normal having unit length.
    Vec3 t = tan[i] - nn * glm::dot(nn, tan[i]);
    float l = glm::length(t);
    if (l < 1e-8f) {
      // No usable direction was gathered, so any perpendicular will do. The helper axis switches
      // to y when the normal is close to x, since a cross product of parallel vectors is zero.
      Vec3 any = std::fabs(nn.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
      t = glm::normalize(glm::cross(any, nn));
    } else {
      t /= l;
    }
    // The sign tells whether the texture is mirrored here: cross(normal, tangent) * w points the
    // way v grows. With no bitangent gathered the dot product is 0 and w is 1.
    float w = glm::dot(glm::cross(nn, t), bit[i]) < 0 ? -1.f : 1.f;
    d.tangents[i] = Vec4(t, w);
  }
}

// Six separate faces with four corners each, 24 vertices in all, so normals stay flat and the
// edges look hard.
MeshData Box(Vec3 size) {
  MeshData d;
  d.name = "box";
  Vec3 h = size * 0.5f;
  AddQuad(d, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
  AddQuad(d, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
  AddQuad(d, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
  AddQuad(d, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
  AddQuad(d, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
  AddQuad(d, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
  Finish(d);
  return d;
}

// Lies in the xz plane facing up; size.y is the extent along z. Texture coordinates run from 0 to
// uvScale over the whole plane, whatever the number of divisions.
MeshData Plane(Vec2 size, int divisions, float uvScale) {
  MeshData d;
  d.name = "plane";
  divisions = std::max(divisions, 1);
  AddQuad(d, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0}, divisions, divisions,
          {uvScale, uvScale});
  Finish(d);
  return d;
}

MeshData Quad(Vec2 size) { return Plane(size, 1, 1); }

// Rows run from the bottom pole (phi 0, y = -radius) to the top. The last column repeats the first
// one's positions with u = 1 instead of 0, so the texture does not run backwards across the seam.
MeshData Sphere(float radius, int segments, int rings) {
  MeshData d;
  d.name = "sphere";
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int j = 0; j <= rings; ++j) {
    float v = static_cast<float>(j) / rings, phi = v * kPi;
    for (int i = 0; i <= segments; ++i) {
      float u = static_cast<float>(i) / segments, th = u * 2 * kPi;
      Vec3 n(std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th));
      d.positions.push_back(n * radius);
      d.normals.push_back(n);
      d.uv0.push_back({u, v});
    }
  }
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      uint32_t a = static_cast<uint32_t>(j * (segments + 1) + i), b = a + 1;
      uint32_t c = a + static_cast<uint32_t>(segments + 1), e = c + 1;
      // In the bottom row a and b both sit on the pole, in the top row c and e do, so each of
      // those rows drops its triangle without area. 8 segments and 4 rings give 2 * 8 * 3 = 48
      // triangles.
      if (j > 0) d.indices.insert(d.indices.end(), {a, c, b});
      if (j < rings - 1) d.indices.insert(d.indices.end(), {b, c, e});
    }
  Finish(d);
  return d;
}

MeshData RoundedBox(Vec3 size, float radius, int segments) {
  MeshData d;
  d.name = "rounded box";
  Vec3 h = size * 0.5f;
  // The radius cannot exceed the smallest half side, or inner would turn negative: size (2, 1, 4)
  // with radius 0.8 gets 0.5.
  radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
  Vec3 inner = h - Vec3(radius);
  // Each face is a grid whose outer cells wrap round the edges: flat middle,
  // `segments` cells per rounded edge.
  segments = std::max(segments, 1);
  auto grid = [&](float in, float r, std::vector<float>& out) {
    // Coordinates of grid lines along one axis, in -1..1 of the cube, mapped
    // so that flat and curved parts get their own lines.
    out.clear();
    float total = in + r;
    // With in 0.5, r 0.5 and 2 segments the lines are -1, -0.75, -0.5, 0.5, 0.75, 1: one wide flat
    // cell between the curved ones.
    for (int i = 0; i <= segments; ++i) out.push_back(-total + r * i / segments);  // edge arc
    out.push_back(in);
    for (int i = 1; i <= segments; ++i) out.push_back(in + r * i / segments);
    (void)total;
  };
  struct Face {
    int axis;
    float sign;
  };
  const Face faces[6] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}};
  for (const Face& f : faces) {
    int ua = (f.axis + 1) % 3, va = (f.axis + 2) % 3;
    std::vector<float> us, vs;
    grid(inner[ua], radius, us);
    grid(inner[va], radius, vs);
    uint32_t base = static_cast<uint32_t>(d.positions.size());
    for (size_t j = 0; j < vs.size(); ++j)
      for (size_t i = 0; i < us.size(); ++i) {
        Vec3 q(0);
        q[f.axis] = f.sign * h[f.axis];
        q[ua] = us[i];
        q[va] = vs[j];
        // Pull the point onto the rounded surface: inner box plus radius.
        Vec3 c = glm::clamp(q, -inner, inner);
        Vec3 dir = q - c;
        float l = glm::length(dir);
        Vec3 n;
        // With radius 0 the clamp returns q itself and dir is zero, so the face's own normal is
        // used and the result is a plain box.
        if (l < 1e-6f) {
          n = Vec3(0);
          n[f.axis] = f.sign;
        } else {
          n = dir / l;
        }
        d.positions.push_back(c + n * radius);
        d.normals.push_back(n);
        // Taken from the grid point before it was pulled in, so each face covers 0..1 in both
        // directions.
        d.uv0.push_back({(us[i] + h[ua]) / size[ua], (vs[j] + h[va]) / size[va]});
      }
    uint32_t cols = static_cast<uint32_t>(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j)
      for (uint32_t i = 0; i + 1 < cols; ++i) {
        uint32_t a = base + j * cols + i, b = a + 1, c = a + cols, e = c + 1;
        d.indices.insert(d.indices.end(), {a, c, e, a, e, b});
      }
  }
  // The arcs: a cube grid point pulled onto the surface spreads evenly only
  // if the edge lines were laid out along the arc; the lines above do that
  // closely enough for the radii we use.
  Finish(d);
  return d;
}

// Stands along y. Side vertices come in pairs, bottom then top, and the first pair is repeated at
// the end with u = 1 for the texture seam.
MeshData Cylinder(float radius, float height, int segments) {
  MeshData d;
  d.name = "cylinder";
  segments = std::max(segments, 3);
  float hh = height * 0.5f;
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / segments, th = u * 2 * kPi;
    Vec3 n(std::cos(th), 0, std::sin(th));
    d.positions.push_back(n * radius + Vec3(0, -hh, 0));
    d.positions.push_back(n * radius + Vec3(0, hh, 0));
    d.normals.push_back(n);
    d.normals.push_back(n);
    d.uv0.push_back({u, 0});
    d.uv0.push_back({u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t a = static_cast<uint32_t>(i * 2);
    d.indices.insert(d.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  // The caps have their own rim vertices because their normals point along y, not outwards. Both
  // fans are listed in the order that faces down; OrientToNormals in Finish flips the top one.
  for (float s : {-1.f, 1.f}) {
    uint32_t centre = static_cast<uint32_t>(d.positions.size());
    d.positions.push_back({0, s * hh, 0});
    d.normals.push_back({0, s, 0});
    d.uv0.push_back({0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      float th = static_cast<float>(i) / segments * 2 * kPi;
      d.positions.push_back({std::cos(th) * radius, s * hh, std::sin(th) * radius});
      d.normals.push_back({0, s, 0});
      d.uv0.push_back({0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
    }
    for (int i = 0; i < segments; ++i)
      d.indices.insert(d.indices.end(),
                       {centre, centre + 1 + static_cast<uint32_t>(i), centre + 2 + static_cast<uint32_t>(i)});
  }
  Finish(d);
  return d;
}

// A wedge with its base on y = 0, rising from the -z edge to full height at +z. Each triangle has
// its own three vertices, which keeps all faces flat.
MeshData Ramp(Vec3 size) {
  MeshData d;
  d.name = "ramp";
  float hx = size.x * 0.5f, hz = size.z * 0.5f, y = size.y;
  auto tri = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    uint32_t base = static_cast<uint32_t>(d.positions.size());
    for (Vec3 p : {a, b, c}) {
      d.positions.push_back(p);
      d.normals.push_back(n);
      d.uv0.push_back({p.x / size.x + 0.5f, p.z / size.z + 0.5f});
    }
    d.indices.insert(d.indices.end(), {base, base + 1, base + 2});
  };
  // Perpendicular to the climb (0, y, size.z): for a depth of 4 and a height of 3 it is (0, 0.8,
  // -0.6).
  Vec3 slope = glm::normalize(Vec3(0, size.z, -y));
  Vec3 a(-hx, 0, -hz), b(hx, 0, -hz), c(hx, y, hz), e(-hx, y, hz), f(-hx, 0, hz), g(hx, 0, hz);
  tri(a, e, c, slope);
  tri(a, c, b, slope);
  tri(f, e, c, {0, 0, 1});
  tri(f, c, g, {0, 0, 1});
  tri(a, f, e, {-1, 0, 0});
  tri(b, c, g, {1, 0, 0});
  tri(a, b, g, {0, -1, 0});
  tri(a, g, f, {0, -1, 0});
  Finish(d);
  return d;
}

}  // namespace ravik::Primitives
