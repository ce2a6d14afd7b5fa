/*
 * Builds meshes from two primitives: Loft, which skins a row of cross-sections, and Cap, which
 * fills a flat convex outline. Rounded boxes, frustums and lathed shapes compute rings of points
 * and pass them to Loft, and spheres and tori are lathed profiles. Box and the sides of Extrude
 * lay quads directly. Facing follows from the order of the points in Loft, while Cap and Extrude
 * correct it afterwards through OrientAway.
 */
#include "content/mesh/shapes.hpp"

#include <cmath>

namespace ravik::content {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCreaseEps = 1e-6f;

// Turns every triangle whose normal points against `outward` around.
void OrientAway(Mesh& m, Vec3 outward) {
  // Swapping two corners reverses a triangle's winding. The loop below then gives the whole mesh a
  // single normal, so this suits flat pieces only.
  for (auto& p : m.parts)
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
      const Vec3& a = m.vertices[p.indices[i]].p;
      const Vec3& b = m.vertices[p.indices[i + 1]].p;
      const Vec3& c = m.vertices[p.indices[i + 2]].p;
      if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(p.indices[i + 1], p.indices[i + 2]);
    }
  for (auto& v : m.vertices) v.n = glm::normalize(outward);
}

// One-sided differences where a point is doubled, so doubled points stay creases.
Vec3 Tangent(const std::vector<Vec3>& pts, int j, bool closed) {
  int n = static_cast<int>(pts.size());
  // A closed ring wraps past its ends; an open one clamps, which makes the missing neighbour a
  // zero step that the length tests reject.
  auto at = [&](int k) { return pts[closed ? (k + n) % n : std::clamp(k, 0, n - 1)]; };
  Vec3 fwd = at(j + 1) - at(j);
  Vec3 back = at(j) - at(j - 1);
  bool hasFwd = glm::length(fwd) > kCreaseEps && (closed || j + 1 < n);
  bool hasBack = glm::length(back) > kCreaseEps && (closed || j > 0);
  // Both steps are normalised first, so a long neighbour does not outweigh a short one. At a
  // doubled point one step is zero and the other alone sets the direction, which gives the two
  // copies different normals.
  if (hasFwd && hasBack) return glm::normalize(fwd) + glm::normalize(back);
  if (hasFwd) return fwd;
  if (hasBack) return back;
  return Vec3(0);
}

}  // namespace

Mesh Box(int material, Vec3 h) {
  Mesh m;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float s : {1.f, -1.f}) {
      Vec3 n = axes[a] * s;
      Vec3 u = axes[(a + 1) % 3];
      // Taking v from u and n makes it flip with the sign of n, so opposite faces both wind
      // outwards. For +x, n is (1,0,0), u is (0,1,0) and v is (0,0,-1); the corners then turn
      // about +x.
      Vec3 v = glm::cross(u, n);
      Vec3 c = n * h;
      Vec3 uu = u * h, vv = v * h;
      m.Quad(material, c - uu - vv, c - uu + vv, c + uu + vv, c + uu - vv);
    }
  return m;
}

Mesh RoundedBox(int material, Vec3 h, float r, int seg) {
  // A loft along z of rounded-rectangle sections, with rounded ends.
  r = std::min({r, h.x * 0.99f, h.y * 0.99f, h.z * 0.99f});
  // One section at height z, shrunk on all sides by inset. The corner arcs start at the top, at 90
  // degrees, and go on through -x, the bottom and +x as Loft expects; with seg 3 that makes 4 * 4
  // = 16 points.
  auto ring = [&](float z, float inset) {
    std::vector<Vec3> pts;
    // The floor on the radius keeps the arc points apart when inset equals r; coinciding points
    // would be taken for creases.
    float hx = h.x - inset, hy = h.y - inset, rr = std::max(r - inset, 0.0005f);
    const Vec2 centres[4] = {{-hx + rr, hy - rr}, {-hx + rr, -hy + rr}, {hx - rr, -hy + rr}, {hx - rr, hy - rr}};
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k <= seg; ++k) {
        float a = kPi * 0.5f * (1 + c) + kPi * 0.5f * k / seg;
        pts.push_back({centres[c].x + rr * std::cos(a), centres[c].y + rr * std::sin(a), z});
      }
    return pts;
  };
  std::vector<std::vector<Vec3>> sections;
  // The lower end opens from a full inset to none. With h.z 0.1 and r 0.02, z runs from -0.1 to
  // -0.08 while the inset falls from 0.02 to 0. The next loop mirrors this at the top, and the
  // long sides span the gap between the two.
  for (int k = 0; k <= seg; ++k) {
    float a = kPi * 0.5f * k / seg;
    sections.push_back(ring(-h.z + r - r * std::cos(a), r - r * std::sin(a)));
  }
  for (int k = 0; k <= seg; ++k) {
    float a = kPi * 0.5f * k / seg;
    sections.push_back(ring(h.z - r + r * std::sin(a), r - r * std::cos(a)));
  }
  Mesh m = Loft(material, sections, true);
  m.Append(Cap(material, sections.front(), {0, 0, -1}));
  m.Append(Cap(material, sections.back(), {0, 0, 1}));
  return m;
}

Mesh Frustum(int material, float r0, float r1, float length, int seg, bool caps) {
  std::vector<std::vector<Vec3>> sections(2);
  for (int k = 0; k < seg; ++k) {
    float a = kPi * 0.5f + 2 * kPi * k / seg;
    sections[0].push_back({r0 * std::cos(a), r0 * std::sin(a), 0});
    sections[1].push_back({r1 * std::cos(a), r1 * std::sin(a), length});
  }
  Mesh m = Loft(material, sections, true);
  if (caps) {
    // An end of radius zero is a point and has nothing to close.
    if (r0 > 0) m.Append(Cap(material, sections[0], {0, 0, -1}));
    if (r1 > 0) m.Append(Cap(material, sections[1], {0, 0, 1}));
  }
  return m;
}

Mesh Cylinder(int material, float radius, float halfLength, int seg, bool caps) {
  Mesh m = Frustum(material, radius, radius, 2 * halfLength, seg, caps);
  // Frustum starts at z = 0, so half the length is taken off to centre the solid.
  m.Transform(Translate({0, 0, -halfLength}));
  return m;
}

Mesh Lathe(int material, const std::vector<Vec2>& profile, int seg, bool smooth) {
  std::vector<std::vector<Vec3>> sections;
  for (const Vec2& p : profile) {
    std::vector<Vec3> ring;
    for (int k = 0; k < seg; ++k) {
      float a = 2 * kPi * k / seg;
      // Using (y, z) as the ring plane with x as the axis is a cyclic shift of Loft's (x, y) and
      // z, so its winding rule still holds.
      ring.push_back({p.y, p.x * std::cos(a), p.x * std::sin(a)});
    }
    sections.push_back(ring);
  }
  return Loft(material, sections, true, smooth);
}

Mesh Sphere(int material, float radius, int seg, int rings) {
  std::vector<Vec2> profile;
  for (int k = 0; k <= rings; ++k) {
    float a = kPi * k / rings;
    // The tiny radius at the poles keeps the ring points distinct, so Tangent still finds a
    // direction there. The poles lie on the x axis.
    profile.push_back({std::max(radius * std::sin(a), 1e-4f), -radius * std::cos(a)});
  }
  return Lathe(material, profile, seg);
}

Mesh Torus(int material, float radius, float tube, int seg, int tubeSeg) {
  std::vector<Vec2> profile;
  for (int k = 0; k <= tubeSeg; ++k) {
    // Starts at the inner edge, crosses the -x side to the outer edge and returns over +x. The
    // last point repeats the first, which closes the tube because Lathe does not join the
    // profile's ends.
    float a = -kPi + 2 * kPi * k / tubeSeg;
    profile.push_back({radius + tube * std::cos(a), tube * std::sin(a)});
  }
  Mesh m = Lathe(material, profile, seg);
  m.Transform(RotateY(-90));  // the lathe's x axis becomes z
  return m;
}

Mesh Loft(int material, const std::vector<std::vector<Vec3>>& sections, bool closed, bool smooth) {
  Mesh m;
  int ns = static_cast<int>(sections.size());
  if (ns < 2) return m;
  int np = static_cast<int>(sections[0].size());
  // A closed ring gets its first point again as an extra column, so v can reach 1 there instead of
  // jumping back to 0 within a quad.
  int cols = closed ? np + 1 : np;
  auto& idx = m.Indices(material);
  for (int i = 0; i < ns; ++i) {
    for (int c = 0; c < cols; ++c) {
      int j = c % np;
      // Along the loft, a doubled section is a crease as well.
      std::vector<Vec3> column;
      for (int k = 0; k < ns; ++k) column.push_back(sections[k][j]);
      Vec3 tj = Tangent(sections[i], j, closed);
      Vec3 ti = Tangent(column, i, false);
      // Ring direction times loft direction points outwards: at the +x side of a counter-clockwise
      // ring, +y cross +z gives +x. Where either tangent vanishes the normal falls back to
      // straight up.
      Vec3 n = glm::cross(tj, ti);
      float len = glm::length(n);
      n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
      m.Add(sections[i][j], n, {float(i) / float(ns - 1), float(c) / float(cols - 1)});
    }
  }
  for (int i = 0; i + 1 < ns; ++i)
    for (int c = 0; c + 1 < cols; ++c) {
      // Vertices are stored row by row. Two closed sections of 4 points have 5 columns, so the
      // quad at i = 0, c = 3 uses 3, 4, 9 and 8.
      uint32_t a = i * cols + c, b = i * cols + c + 1, cc = (i + 1) * cols + c + 1, d = (i + 1) * cols + c;
      const Vec3 &pa = m.vertices[a].p, &pb = m.vertices[b].p, &pc = m.vertices[cc].p, &pd = m.vertices[d].p;
      // Skip triangles that collapse to nothing (creases and pointed ends).
      if (glm::length(glm::cross(pb - pa, pc - pa)) > 1e-10f) idx.insert(idx.end(), {a, b, cc});
      // The two halves are tested apart, so a quad with one collapsed edge still keeps one
      // triangle.
      if (glm::length(glm::cross(pc - pa, pd - pa)) > 1e-10f) idx.insert(idx.end(), {a, cc, d});
    }
  if (!smooth) {
    // Flat shading: give every triangle its own corners.
    Mesh flat;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      Vec3 a = m.vertices[idx[t]].p, b = m.vertices[idx[t + 1]].p, c = m.vertices[idx[t + 2]].p;
      // Collapsed triangles were left out above, so the cross product has a length to normalise.
      Vec3 n = glm::normalize(glm::cross(b - a, c - a));
      uint32_t ia = flat.Add(a, n, m.vertices[idx[t]].uv);
      uint32_t ib = flat.Add(b, n, m.vertices[idx[t + 1]].uv);
      uint32_t ic = flat.Add(c, n, m.vertices[idx[t + 2]].uv);
      flat.Tri(material, ia, ib, ic);
    }
    return flat;
  }
  return m;
}

Mesh Cap(int material, const std::vector<Vec3>& section, Vec3 outward) {
  Mesh m;
  if (section.size() < 3) return m;
  Vec3 c(0);
  for (const Vec3& p : section) c += p;
  // The mean of the points is the fan's hub. It lies inside a convex outline, which is why the
  // section must be convex.
  c /= float(section.size());
  uint32_t ic = m.Add(c, outward, {0.5f, 0.5f});
  for (const Vec3& p : section) m.Add(p, outward, {0.5f + 0.5f * (p.x - c.x), 0.5f + 0.5f * (p.y - c.y)});
  uint32_t n = static_cast<uint32_t>(section.size());
  for (uint32_t k = 0; k < n; ++k) {
    // Vertex 0 is the hub and the outline starts at 1. With 4 points the last triangle uses 4 and
    // wraps to 1.
    uint32_t a = 1 + k, b = 1 + (k + 1) % n;
    if (glm::length(glm::cross(m.vertices[a].p - c, m.vertices[b].p - c)) > 1e-12f) m.Tri(material, ic, a, b);
  }
  // The outline may run either way round, since the triangles are turned here.
  OrientAway(m, outward);
  return m;
}

Mesh Disc(int material, float r, int seg) {
  std::vector<Vec3> ring;
  for (int k = 0; k < seg; ++k) {
    float a = 2 * kPi * k / seg;
    ring.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
  return Cap(material, ring, {0, 0, -1});
}

Mesh Panel(int material, float hx, float hy) {
  return Cap(material, {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}}, {0, 0, -1});
}

Mesh Extrude(int material, const std::vector<Vec2>& polygon, float t) {
  Mesh m;
  std::vector<Vec3> back, front;
  for (const Vec2& p : polygon) {
    back.push_back({p.x, p.y, 0});
    front.push_back({p.x, p.y, t});
  }
  m.Append(Cap(material, back, {0, 0, -1}));
  m.Append(Cap(material, front, {0, 0, 1}));
  Vec2 centre(0);
  for (const Vec2& p : polygon) centre += p;
  centre /= float(polygon.size());
  size_t n = polygon.size();
  for (size_t k = 0; k < n; ++k) {
    Vec2 a = polygon[k], b = polygon[(k + 1) % n];
    Mesh side;
    side.Quad(material, {a.x, a.y, 0}, {b.x, b.y, 0}, {b.x, b.y, t}, {a.x, a.y, t});
    // For a convex outline, the step from the centre to an edge's middle has an outward part,
    // enough to choose the winding.
    Vec2 mid = (a + b) * 0.5f - centre;
    OrientAway(side, {mid.x, mid.y, 0});
    Vec3 e = glm::normalize(Vec3(b - a, 0));
    // OrientAway left normals pointing from the centre, which is not square to the edge in
    // general. For (0,0), (4,0), (0,2) the lower edge gets about (0.71,-0.71) from it, while the
    // edge itself gives (0,-1). Neighbouring points must differ, or the edge has no direction.
    Vec3 out = glm::normalize(glm::cross(e, Vec3(0, 0, 1)));
    if (glm::dot(out, Vec3(mid, 0)) < 0) out = -out;
    for (auto& v : side.vertices) v.n = out;
    m.Append(side);
  }
  return m;
}

}  // namespace ravik::content
