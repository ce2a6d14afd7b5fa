#include "content/places/place_kit.hpp"

#include "content/mesh/shapes.hpp"
#include "content/pictures/surface_png.hpp"
#include "content/pictures/pictures.hpp"
#include "content/places/surfaces.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ravik::content {
namespace {

constexpr float kPi = 3.14159265358979f;

// Points of a road resampled every `step` metres, with their tangents.
void Sample(const Road& r, float step, std::vector<Vec2>& pts, std::vector<Vec2>& tangents) {
  std::vector<Vec2> src = r.points;
  if (r.loop) src.push_back(src.front());
  for (size_t i = 0; i + 1 < src.size(); ++i) {
    Vec2 a = src[i], b = src[i + 1];
    float len = glm::length(b - a);
    int n = std::max(1, int(std::ceil(len / step)));
    for (int k = 0; k < n; ++k) {
      pts.push_back(a + (b - a) * (float(k) / n));
      tangents.push_back(glm::normalize(b - a));
    }
  }
  if (!r.loop) {
    pts.push_back(src.back());
    tangents.push_back(tangents.back());
  }
  // Smooth the tangents so corners bend instead of folding.
  std::vector<Vec2> smooth = tangents;
  for (size_t i = 0; i < tangents.size(); ++i) {
    size_t prev = i == 0 ? (r.loop ? tangents.size() - 1 : 0) : i - 1;
    size_t next = i + 1 == tangents.size() ? (r.loop ? 0 : i) : i + 1;
    Vec2 t = tangents[prev] + tangents[i] * 2.f + tangents[next];
    smooth[i] = glm::length(t) > 1e-6f ? glm::normalize(t) : tangents[i];
  }
  tangents = smooth;
}

// Distance along the sampled line to the point of it nearest `p`.
float AlongTo(const std::vector<Vec2>& pts, const std::vector<float>& along, bool loop, Vec2 p) {
  float best = 1e9f, at = 0;
  size_t n = pts.size();
  for (size_t i = 0; i + (loop ? 0 : 1) < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    Vec2 d = b - a;
    float len2 = glm::dot(d, d);
    float t = len2 > 1e-9f ? std::clamp(glm::dot(p - a, d) / len2, 0.f, 1.f) : 0.f;
    float dist = glm::length(a + d * t - p);
    if (dist < best) {
      best = dist;
      at = along[i] + (along[i + 1] - along[i]) * t;
    }
  }
  return at;
}

// Intervals of distance along the road that an edge must leave clear.
struct Cuts {
  std::vector<Vec2> lines, edges;  // (from, to): markings; kerbs and pavements
  std::vector<float> edgeEnds;     // where a non-yielding road's pavement ends at a junction
};

Cuts CutsFor(const std::vector<Vec2>& pts, const std::vector<float>& along, bool loop,
             const std::vector<Crossing>& crossings) {
  Cuts c;
  for (const Crossing& x : crossings) {
    float a = AlongTo(pts, along, loop, x.at);
    c.lines.push_back({a - x.otherHalfWidth, a + x.otherHalfWidth});
    float e = x.yields ? x.otherHalfWidth + kPavementReach : x.otherHalfWidth;
    c.edges.push_back({a - e, a + e});
    if (!x.yields) c.edgeEnds.insert(c.edgeEnds.end(), {a - e, a + e});
  }
  return c;
}

// The parts of [a0, a1] outside every cut, as fractions of the span.
std::vector<Vec2> Kept(float a0, float a1, const std::vector<Vec2>* cuts) {
  std::vector<Vec2> out{{0, 1}};
  if (!cuts || a1 <= a0) return out;
  for (Vec2 c : *cuts) {
    float t0 = (c.x - a0) / (a1 - a0), t1 = (c.y - a0) / (a1 - a0);
    if (t1 <= 0 || t0 >= 1) continue;
    std::vector<Vec2> next;
    for (Vec2 k : out) {
      if (t0 > k.x) next.push_back({k.x, std::min(k.y, t0)});
      if (t1 < k.y) next.push_back({std::max(k.x, t1), k.y});
    }
    out.clear();
    for (Vec2 k : next)
      if (k.y - k.x > 1e-4f) out.push_back(k);
  }
  return out;
}

}  // namespace

std::vector<std::vector<Crossing>> FindCrossings(const std::vector<Road>& roads) {
  std::vector<std::vector<Crossing>> out(roads.size());
  auto segments = [](const Road& r) {
    std::vector<std::pair<Vec2, Vec2>> s;
    for (size_t i = 0; i + 1 < r.points.size(); ++i) s.push_back({r.points[i], r.points[i + 1]});
    if (r.loop) s.push_back({r.points.back(), r.points.front()});
    return s;
  };
  auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
  for (size_t i = 0; i < roads.size(); ++i)
    for (size_t j = i + 1; j < roads.size(); ++j)
      for (auto [p0, p1] : segments(roads[i]))
        for (auto [q0, q1] : segments(roads[j])) {
          Vec2 d = p1 - p0, e = q1 - q0;
          float den = cross(d, e);
          if (std::fabs(den) < 1e-6f * glm::length(d) * glm::length(e)) continue;  // parallel: a road running on
          float t = cross(q0 - p0, e) / den, u = cross(q0 - p0, d) / den;
          const float eps = 1e-4f;
          if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) continue;
          Vec2 at = p0 + d * t;
          out[i].push_back({at, roads[j].width * 0.5f, false});
          out[j].push_back({at, roads[i].width * 0.5f, true});
        }
  return out;
}

float YawAlong(Vec2 a, Vec2 b) { return glm::degrees(std::atan2(b.x - a.x, b.y - a.y)); }

PlaceMaterials AddPlaceMaterials(Scene& s, bool snow, bool green) {
  auto add = [&](const char* name, Color c, float metal, float rough, Color em = {0, 0, 0, 1}) {
    return s.AddMaterial(Material::Plain(name, c, metal, rough, em));
  };
  PlaceMaterials m{};
  m.asphalt = add("asphalt", snow ? Color{0.12f, 0.12f, 0.13f, 1} : Color{0.07f, 0.07f, 0.075f, 1}, 0, 0.85f);
  m.marking = add("road_marking", {0.85f, 0.85f, 0.8f, 1}, 0, 0.6f);
  m.kerb = add("kerb", {0.55f, 0.55f, 0.55f, 1}, 0, 0.8f);
  m.pavement = add("pavement", snow ? Color{0.85f, 0.87f, 0.9f, 1} : Color{0.38f, 0.36f, 0.34f, 1}, 0, 0.8f);
  m.grass = add("grass",
                snow    ? Color{0.9f, 0.92f, 0.95f, 1}
                : green ? Color{0.12f, 0.35f, 0.08f, 1}
                        : Color{0.3f, 0.32f, 0.12f, 1},
                0, 0.9f);
  m.ground = add("ground",
                 snow    ? Color{0.88f, 0.9f, 0.93f, 1}
                 : green ? Color{0.15f, 0.3f, 0.08f, 1}
                         : Color{0.42f, 0.35f, 0.2f, 1},
                 0, 0.95f);
  m.wall = add("wall", {0.7f, 0.64f, 0.55f, 1}, 0, 0.8f);
  m.roof = add("roof", snow ? Color{0.92f, 0.93f, 0.96f, 1} : Color{0.45f, 0.12f, 0.08f, 1}, 0, 0.7f);
  // Each facade is its own style of building, so blocks side by side differ.
  const Color walls[kFacades] = {{0.78f, 0.7f, 0.58f, 1}, {0.56f, 0.27f, 0.19f, 1}, {0.42f, 0.46f, 0.5f, 1},
                                 {0.62f, 0.62f, 0.6f, 1}, {0.9f, 0.88f, 0.84f, 1},  {0.8f, 0.62f, 0.36f, 1},
                                 {0.4f, 0.22f, 0.17f, 1}, {0.72f, 0.78f, 0.8f, 1}};
  for (int k = 0; k < kFacades; ++k) {
    Material facade;
    facade.name = "facade_" + std::to_string(k);
    facade.roughness = 0.7f;
    facade.texture = s.AddImage({facade.name, "image/png", FacadePng(walls[k], false, k)});
    facade.emissiveTexture = s.AddImage({facade.name + "_night", "image/png", FacadePng({0, 0, 0, 1}, true, k)});
    facade.emissive = {0.4f, 0.34f, 0.21f, 1};  // the night glow; the game dims it by day
    m.facade[k] = s.AddMaterial(facade);
  }
  {
    Material house;
    house.name = "house_wall";
    house.roughness = 0.85f;
    house.color = snow ? Color{0.9f, 0.88f, 0.84f, 1} : Color{0.88f, 0.82f, 0.72f, 1};
    house.texture = s.AddImage({"house_wall", "image/png", HouseWallPng(false)});
    house.emissiveTexture = s.AddImage({"house_wall_night", "image/png", HouseWallPng(true)});
    house.emissive = {0.26f, 0.22f, 0.14f, 1};  // a warm glow at night; the game dims it by day
    m.house = s.AddMaterial(house);
  }
  m.lampPole = add("lamp_pole", {0.2f, 0.22f, 0.24f, 1}, 0.8f, 0.4f);
  m.lampHead = add("lamp_street", {1, 0.92f, 0.75f, 1}, 0, 0.3f, {1, 0.85f, 0.6f, 1});
  {
    Material shop;
    shop.name = "shop_front";
    shop.roughness = 0.5f;
    shop.texture = s.AddImage({"shop_front", "image/png", ShopFrontPng(false)});
    shop.emissiveTexture = s.AddImage({"shop_front_night", "image/png", ShopFrontPng(true)});
    shop.emissive = {0.45f, 0.42f, 0.36f, 1};  // the night glow; the game dims it by day
    m.shop = s.AddMaterial(shop);
  }
  m.roofFlat = add("roof_flat", snow ? Color{0.9f, 0.91f, 0.94f, 1} : Color{0.3f, 0.3f, 0.31f, 1}, 0, 0.9f);
  m.trunk = add("trunk", {0.25f, 0.16f, 0.1f, 1}, 0, 0.9f);
  m.leaves = add("leaves",
                 snow    ? Color{0.75f, 0.8f, 0.78f, 1}
                 : green ? Color{0.1f, 0.4f, 0.1f, 1}
                         : Color{0.25f, 0.35f, 0.1f, 1},
                 0, 0.8f);
  m.wood = add("wood", {0.45f, 0.28f, 0.15f, 1}, 0, 0.7f);
  m.fabric = add("awning", {0.75f, 0.1f, 0.1f, 1}, 0, 0.8f);
  m.stage = add("stage", {0.1f, 0.1f, 0.12f, 1}, 0.3f, 0.5f);
  m.metal = add("metal", {0.6f, 0.62f, 0.65f, 1}, 0.9f, 0.3f);
  m.water = add("water", {0.1f, 0.25f, 0.35f, 1}, 0.2f, 0.05f);
  m.field = add("field", {0.7f, 0.6f, 0.25f, 1}, 0, 0.9f);
  m.fieldGreen = add("field_green", {0.25f, 0.5f, 0.15f, 1}, 0, 0.9f);
  m.edge = add("barrier", {0.8f, 0.8f, 0.8f, 1}, 0.2f, 0.5f);
  m.stone = add("stone", snow ? Color{0.66f, 0.64f, 0.6f, 1} : Color{0.78f, 0.64f, 0.46f, 1}, 0, 0.85f);
  m.lead = add("lead", {0.36f, 0.36f, 0.35f, 1}, 0.1f, 0.7f);
  m.opening = add("opening", {0.03f, 0.035f, 0.045f, 1}, 0, 0.35f);
  // The landmarks' windows: lamps burn inside, warm at night (dimmed by day).
  m.openingLit = add("opening_lit", {0.03f, 0.035f, 0.045f, 1}, 0, 0.35f, {0.3f, 0.21f, 0.09f, 1});
  m.dirt = add("dirt", green ? Color{0.33f, 0.25f, 0.16f, 1} : Color{0.4f, 0.3f, 0.19f, 1}, 0, 0.95f);
  m.planks = add("planks", {0.5f, 0.38f, 0.26f, 1}, 0, 0.85f);
  m.fruit = add("fruit", {0.85f, 0.35f, 0.08f, 1}, 0, 0.5f);

  // The ground's detail pictures, shared by the materials that lie on it;
  // the colours above were chosen for a plain surface, so they are raised
  // by the pictures' mean grey.
  const int asphaltPic = s.AddImage({"surface_asphalt", "image/png", SurfacePicture(Surface::Asphalt)});
  const int slabPic = s.AddImage({"surface_pavement", "image/png", SurfacePicture(Surface::Pavement)});
  const int kerbPic = s.AddImage({"surface_kerb", "image/png", SurfacePicture(Surface::Kerb)});
  const int grassPic = s.AddImage({"surface_grass", "image/png", SurfacePicture(Surface::Grass)});
  const int earthPic = s.AddImage({"surface_earth", "image/png", SurfacePicture(Surface::Earth)});
  auto detail = [&](int material, int picture) {
    Material& mat = s.materials[material];
    mat.texture = picture;
    constexpr float kLift = 1 / 0.85f;
    mat.color = {std::min(1.f, mat.color.r * kLift), std::min(1.f, mat.color.g * kLift),
                 std::min(1.f, mat.color.b * kLift), mat.color.a};
  };
  detail(m.asphalt, asphaltPic);
  detail(m.pavement, slabPic);
  detail(m.kerb, kerbPic);
  detail(m.grass, snow ? earthPic : grassPic);
  detail(m.ground, snow || !green ? earthPic : grassPic);
  detail(m.field, earthPic);
  detail(m.fieldGreen, grassPic);
  if (!snow) detail(m.roof, s.AddImage({"surface_roof_tiles", "image/png", SurfacePicture(Surface::RoofTiles)}));
  detail(m.dirt, earthPic);
  detail(m.roofFlat, snow ? earthPic : asphaltPic);
  detail(m.stone, s.AddImage({"surface_stone", "image/png", SurfacePicture(Surface::Stone)}));
  // Floodlit stone is the same stone; its glow (dimmed by day in the game)
  // shows the courses as the lamps at its foot light them.
  Material lit = s.materials[m.stone];
  lit.name = "stone_floodlit";
  lit.emissiveTexture = lit.texture;
  lit.emissive = {0.24f, 0.19f, 0.12f, 1};
  m.stoneLit = s.AddMaterial(lit);
  detail(m.trunk, s.AddImage({"surface_bark", "image/png", SurfacePicture(Surface::Bark)}));
  detail(m.leaves, s.AddImage({"surface_leaves", "image/png", SurfacePicture(Surface::Leaves)}));
  detail(m.planks, s.AddImage({"surface_planks", "image/png", SurfacePicture(Surface::Planks)}));
  return m;
}

// The samples a strip needs: where the road runs straight and level, only
// the ends of the run, no more than `maxRun` metres apart.
static std::vector<size_t> RunEnds(const std::vector<Vec2>& pts, const std::vector<Vec2>& tan, const Height& height,
                                   float maxRun) {
  std::vector<size_t> keep;
  for (size_t i = 0; i < pts.size(); ++i) {
    bool end = i == 0 || i + 1 == pts.size();
    if (!end) {
      size_t last = keep.back();
      bool straight = glm::dot(tan[i], tan[last]) >= 0.99999f && glm::dot(tan[i + 1], tan[last]) >= 0.99999f;
      bool level = height(pts[i].x, pts[i].y) == height(pts[last].x, pts[last].y) &&
                   height(pts[i + 1].x, pts[i + 1].y) == height(pts[last].x, pts[last].y);
      bool shortRun = glm::length(pts[i + 1] - pts[last]) <= maxRun;
      if (straight && level && shortRun) continue;
    }
    keep.push_back(i);
  }
  return keep;
}

Mesh RoadMesh(const Road& road, const PlaceMaterials& m, const Height& height, bool kerbs, float lift,
              const std::vector<Crossing>& crossings) {
  std::vector<Vec2> pts, tan;
  Sample(road, 4, pts, tan);
  // Fog is worked out at the vertices: 40 m runs keep it within a step of
  // eight bits of what every 4 m gave.
  std::vector<size_t> runs = RunEnds(pts, tan, height, 40), every(pts.size());
  for (size_t i = 0; i < every.size(); ++i) every[i] = i;
  // Distance along the road at each sample, for pictures that follow it.
  std::vector<float> along(pts.size() + 1, 0);
  for (size_t i = 1; i <= pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i % pts.size()] - pts[i - 1]);
  Mesh out;
  float hw = road.width * 0.5f;
  const Cuts cuts = CutsFor(pts, along, road.loop, crossings);
  // `tile`: metres of road one picture covers, across and along.
  auto strip = [&](int material, float off0, float off1, float lift, bool dashed, float tile = 4,
                   const std::vector<Vec2>* cut = nullptr) {
    const std::vector<size_t>& at = dashed ? every : runs;
    for (size_t k = 0; k + (road.loop ? 0 : 1) < at.size(); ++k) {
      size_t i = at[k], j = at[(k + 1) % at.size()];
      if (dashed && i % 3 != 0) continue;
      const float ai = along[i], aj = j == 0 && road.loop ? along.back() : along[j];
      Vec2 n0(tan[i].y, -tan[i].x), n1(tan[j].y, -tan[j].x);  // to the right of travel
      for (Vec2 keep : Kept(ai, aj, cut)) {
        const float s0 = keep.x, s1 = keep.y;
        Vec2 c0 = glm::mix(pts[i], pts[j], s0), c1 = glm::mix(pts[i], pts[j], s1);
        Vec2 m0 = glm::normalize(glm::mix(n0, n1, s0)), m1 = glm::normalize(glm::mix(n0, n1, s1));
        Vec2 a0 = c0 + m0 * off0, a1 = c0 + m0 * off1, b0 = c1 + m1 * off0, b1 = c1 + m1 * off1;
        auto P = [&](Vec2 p) { return Vec3(p.x, height(p.x, p.y) + lift, p.y); };
        const float vi = (ai + (aj - ai) * s0) / tile, vj = (ai + (aj - ai) * s1) / tile;
        const float u0 = off0 / tile, u1 = off1 / tile;
        uint32_t q0 = out.Add(P(a0), {0, 1, 0}, {u0, vi}), q1 = out.Add(P(b0), {0, 1, 0}, {u0, vj});
        uint32_t q2 = out.Add(P(b1), {0, 1, 0}, {u1, vj}), q3 = out.Add(P(a1), {0, 1, 0}, {u1, vi});
        // Faces up: (a0, b0, b1, a1) turns clockwise seen from above.
        Vec3 nrm = glm::cross(out.vertices[q1].p - out.vertices[q0].p, out.vertices[q2].p - out.vertices[q0].p);
        if (nrm.y < 0) std::swap(q1, q3);
        out.Tri(material, q0, q1, q2);
        out.Tri(material, q0, q2, q3);
      }
    }
  };
  if (road.dirt) {
    strip(m.dirt, -hw, hw, lift, false, 3);
    for (auto& v : out.vertices) v.n = {0, 1, 0};
    return out;
  }
  strip(m.asphalt, -hw, hw, lift, false);
  strip(m.marking, -0.08f, 0.08f, lift + 0.02f, true, 4, &cuts.lines);
  strip(m.marking, -hw + 0.3f, -hw + 0.45f, lift + 0.02f, false, 4, &cuts.lines);
  strip(m.marking, hw - 0.45f, hw - 0.3f, lift + 0.02f, false, 4, &cuts.lines);
  if (kerbs) {
    strip(m.kerb, -hw - kKerbWidth, -hw, 0.2f, false, 2, &cuts.edges);
    strip(m.kerb, hw, hw + kKerbWidth, 0.2f, false, 2, &cuts.edges);
    strip(m.pavement, -hw - kPavementReach, -hw - kKerbWidth, 0.18f, false, 2.4f, &cuts.edges);
    strip(m.pavement, hw + kKerbWidth, hw + kPavementReach, 0.18f, false, 2.4f, &cuts.edges);
  }
  for (auto& v : out.vertices) v.n = {0, 1, 0};
  return out;
}

// Every piece of a road's runs that no cut takes away: its two ends on the
// centre line and their normals to the right of travel.
template <class Piece>
void ForEachKeptPiece(const Road& road, const std::vector<size_t>& runs, const std::vector<Vec2>& pts,
                      const std::vector<Vec2>& tan, const std::vector<float>& along, const std::vector<Vec2>* cut,
                      Piece&& piece) {
  for (size_t k = 0; k + (road.loop ? 0 : 1) < runs.size(); ++k) {
    size_t i = runs[k], j = runs[(k + 1) % runs.size()];
    const float ai = along[i], aj = j == 0 && road.loop ? along.back() : along[j];
    Vec2 n0(tan[i].y, -tan[i].x), n1(tan[j].y, -tan[j].x);
    for (Vec2 keep : Kept(ai, aj, cut)) {
      Vec2 c0 = glm::mix(pts[i], pts[j], keep.x), c1 = glm::mix(pts[i], pts[j], keep.y);
      Vec2 m0 = glm::normalize(glm::mix(n0, n1, keep.x)), m1 = glm::normalize(glm::mix(n0, n1, keep.y));
      piece(c0, c1, m0, m1);
    }
  }
}

Mesh KerbFacesMesh(const Road& road, const PlaceMaterials& m, float lift, const std::vector<Crossing>& crossings) {
  std::vector<Vec2> pts, tan;
  Sample(road, 4, pts, tan);
  std::vector<size_t> runs = RunEnds(
      pts, tan, [](float, float) { return 0.f; }, 40);
  std::vector<float> along(pts.size() + 1, 0);
  for (size_t i = 1; i <= pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i % pts.size()] - pts[i - 1]);
  const float hw = road.width * 0.5f;
  const Cuts cuts = CutsFor(pts, along, road.loop, crossings);
  Mesh out;
  // An upright quad from p to q (on the ground plan) between heights y0 and y1, facing `facing`.
  auto wall = [&](Vec2 p, Vec2 q, float y0, float y1, Vec2 facing) {
    Vec3 a(p.x, y0, p.y), b(q.x, y0, q.y), c(q.x, y1, q.y), d(p.x, y1, p.y);
    Vec3 f(facing.x, 0, facing.y);
    if (glm::dot(glm::cross(b - a, c - a), f) < 0) std::swap(b, d);
    uint32_t i0 = out.Add(a, f, {0, 0}), i1 = out.Add(b, f, {1, 0}), i2 = out.Add(c, f, {1, 1}),
             i3 = out.Add(d, f, {0, 1});
    out.Tri(m.kerb, i0, i1, i2);
    out.Tri(m.kerb, i0, i2, i3);
  };
  ForEachKeptPiece(road, runs, pts, tan, along, &cuts.edges, [&](Vec2 c0, Vec2 c1, Vec2 m0, Vec2 m1) {
    for (float side : {-1.f, 1.f}) wall(c0 + m0 * (side * hw), c1 + m1 * (side * hw), lift, 0.2f, -side * m0);
  });
  // Where a pavement stops at a junction, its end stands over the crossing road.
  for (size_t e = 0; e < cuts.edgeEnds.size(); ++e) {
    float a = cuts.edgeEnds[e];
    if (a <= 0 || a >= along[pts.size() - (road.loop ? 0 : 1)]) continue;
    size_t i = 0;
    while (i + 2 < along.size() && along[i + 1] < a) ++i;
    size_t j = (i + 1) % pts.size();
    float t = (a - along[i]) / std::max(1e-6f, along[i + 1] - along[i]);
    Vec2 c = glm::mix(pts[i], pts[j], t), n(tan[i].y, -tan[i].x), dir(tan[i]);
    Vec2 facing = e % 2 == 0 ? dir : -dir;  // the start of a cut faces forward into the junction
    for (float side : {-1.f, 1.f})
      wall(c + n * (side * hw), c + n * (side * (hw + kPavementReach)), lift, 0.2f, facing);
  }
  return out;
}

void MarkRoad(Scene& s, int node, const Road& road) {
  nlohmann::json line = nlohmann::json::array();
  for (Vec2 p : road.points) {
    line.push_back(p.x);
    line.push_back(p.y);
  }
  auto& ex = s.nodes[size_t(node)].extras;
  ex["road"] = true;
  ex["line"] = std::move(line);
  ex["loop"] = road.loop;
}

Mesh RoadShadowMesh(const Road& road, const PlaceMaterials& m, const std::vector<Crossing>& crossings) {
  std::vector<Vec2> pts, tan;
  Sample(road, 4, pts, tan);
  // Depth alone needs no fog: a straight run is one piece.
  std::vector<size_t> runs = RunEnds(
      pts, tan, [](float, float) { return 0.f; }, 1e9f);
  std::vector<float> along(pts.size() + 1, 0);
  for (size_t i = 1; i <= pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i % pts.size()] - pts[i - 1]);
  Mesh out;
  float hw = road.width * 0.5f;
  const Cuts cuts = CutsFor(pts, along, road.loop, crossings);
  auto strip = [&](float off0, float off1, float y) {
    ForEachKeptPiece(road, runs, pts, tan, along, &cuts.edges, [&](Vec2 c0, Vec2 c1, Vec2 m0, Vec2 m1) {
      Vec2 a0 = c0 + m0 * off0, a1 = c0 + m0 * off1, b0 = c1 + m1 * off0, b1 = c1 + m1 * off1;
      Vec3 q0(a0.x, y, a0.y), q1(b0.x, y, b0.y), q2(b1.x, y, b1.y), q3(a1.x, y, a1.y);
      if (glm::cross(q1 - q0, q2 - q0).y < 0) std::swap(q1, q3);
      out.Quad(m.kerb, q0, q1, q2, q3);
    });
  };
  // As RoadMesh lays them: kerbs at 0.2 m, pavements at 0.18 m.
  strip(-hw - kKerbWidth, -hw, 0.2f);
  strip(hw, hw + kKerbWidth, 0.2f);
  strip(-hw - kPavementReach, -hw - kKerbWidth, 0.18f);
  strip(hw + kKerbWidth, hw + kPavementReach, 0.18f);
  return out;
}

void AddStreetLamps(Scene& s, int parent, const Road& road, const PlaceMaterials& m, const Height& height,
                    float spacing, int& count) {
  Mesh lamp = Cylinder(m.lampPole, 0.08f, 3.5f, 8);
  lamp.Transform(Translate({0, 3.5f, 0}) * RotateX(90));
  lamp.Append(Box(m.lampPole, {0.05f, 0.05f, 0.6f}), Translate({0, 7, 0.55f}));
  lamp.Append(Box(m.lampHead, {0.2f, 0.06f, 0.35f}), Translate({0, 6.92f, 1.05f}));
  int poleMesh = s.AddMesh(std::move(lamp));
  std::vector<Vec2> pts, tan;
  Sample(road, spacing, pts, tan);
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 n(tan[i].y, -tan[i].x);
    Vec2 p = pts[i] + n * (road.width * 0.5f + 1.2f);
    int node = s.AddNode("street_lamp_" + std::to_string(count++), parent, poleMesh, {p.x, height(p.x, p.y), p.y});
    // The arm reaches over the road.
    s.nodes[node].rotation = glm::angleAxis(glm::radians(glm::degrees(std::atan2(-n.x, -n.y))), Vec3(0, 1, 0));
    s.nodes[node].extras["lamp"] = "street";
    s.nodes[node].extras["lightOffset"] = nlohmann::json::array({0, 6.8f, 1.05f});
  }
}

void MergeByCell(Scene& s, int group, float cell) {
  Mat4 toGroup = glm::inverse(s.WorldMatrix(group));
  // Solid and walk-through props merge apart, so that what has a collider
  // keeps one and what had none stays passable.
  struct Key {
    int x, z;
    bool solid;
    bool operator<(const Key& o) const { return std::tie(x, z, solid) < std::tie(o.x, o.z, o.solid); }
  };
  std::map<Key, Mesh> cells;
  std::vector<int> children = s.nodes[group].children;
  for (int c : children) {
    const Node& n = s.nodes[c];
    if (n.mesh < 0 || n.skin >= 0) continue;
    Mat4 m = toGroup * s.WorldMatrix(c);
    Vec3 p(m[3]);
    bool solid = n.extras.value("collider", "") == "mesh";
    Key key{int(std::floor(p.x / cell)), int(std::floor(p.z / cell)), solid};
    cells[key].Append(s.meshes[n.mesh], m);
    s.nodes[c].mesh = -1;
    if (solid) s.nodes[c].extras.erase("collider");  // the cell's mesh collides now
  }
  int k = 0;
  std::string name = s.nodes[group].name;
  for (auto& [key, mesh] : cells) {
    int node = s.AddNode(name + "_cell_" + std::to_string(k++), group, s.AddMesh(std::move(mesh)));
    if (key.solid) s.nodes[node].extras["collider"] = "mesh";
  }
}

Mesh TreeMesh(const PlaceMaterials& m, float size, int variety) {
  // The pictures repeat a few times round a trunk or a clump: bark a metre
  // wide, leaves a little under two.
  auto barked = [&](float radius, float height, float lean) {
    Mesh t = Frustum(m.trunk, radius, radius * 0.6f, height, 7, false);
    for (Vertex& v : t.vertices) v.uv = {v.uv.y * 3, v.uv.x * height};
    t.Transform(RotateZ(lean) * RotateX(-90));
    return t;
  };
  auto clump = [&](Mesh& t, Vec3 at, Vec3 radii, int seg) {
    Mesh c = Sphere(m.leaves, 1, seg, seg / 2);
    for (Vertex& v : c.vertices) v.uv = {v.uv.y * 4, v.uv.x * 2};
    t.Append(c, Translate(at) * Scale(radii));
  };
  Mesh t;
  const float s = size;
  switch (variety % 3) {
    case 1:  // a cypress: a slim spindle of foliage on a short trunk
      t = barked(0.16f * s, 1.4f * s, 0);
      clump(t, {0, 4.2f * s, 0}, {1.0f * s, 3.6f * s, 1.0f * s}, 8);
      clump(t, {0.1f * s, 6.8f * s, 0}, {0.55f * s, 1.4f * s, 0.55f * s}, 6);
      break;
    case 2:  // a fruit tree: low, forked, with fruit in its crown
      t = barked(0.1f * s, 1.3f * s, 0);
      t.Append(barked(0.06f * s, 0.9f * s, 30), Translate({0, 1.1f * s, 0}));
      t.Append(barked(0.06f * s, 0.9f * s, -35), Translate({0, 1.0f * s, 0}));
      clump(t, {0, 2.3f * s, 0}, {1.5f * s, 1.1f * s, 1.5f * s}, 8);
      clump(t, {0.7f * s, 2.7f * s, 0.3f * s}, {0.8f * s, 0.7f * s, 0.8f * s}, 6);
      for (int k = 0; k < 6; ++k) {
        float a = k * 2.4f, r = 1.3f * s;
        t.Append(Sphere(m.fruit, 0.1f * s, 4, 2),
                 Translate({std::cos(a) * r, (1.9f + 0.15f * float(k % 3)) * s, std::sin(a) * r}));
      }
      break;
    default:  // a broadleaf: three clumps on a leaning trunk
      t = barked(0.18f * s, 2.6f * s, 4);
      t.Append(barked(0.08f * s, 1.3f * s, -30), Translate({0.05f * s, 2.0f * s, 0}));
      clump(t, {0, 3.4f * s, 0}, {1.7f * s, 1.3f * s, 1.6f * s}, 8);
      clump(t, {-0.9f * s, 3.9f * s, 0.4f * s}, {1.1f * s, 0.9f * s, 1.1f * s}, 6);
      clump(t, {0.8f * s, 4.3f * s, -0.3f * s}, {1.0f * s, 0.9f * s, 1.0f * s}, 6);
      break;
  }
  return t;
}

Mesh BenchMesh(const PlaceMaterials& m) {
  // A seat and a leaning back of boards (the picture draws the slats) on two
  // cast-iron sides: few triangles, as a street holds a hundred of them.
  Mesh b;
  b.Append(Box(m.planks, {0.9f, 0.025f, 0.2f}), Translate({0, 0.45f, 0}));
  b.Append(Box(m.planks, {0.9f, 0.14f, 0.02f}), Translate({0, 0.7f, -0.22f}) * RotateX(-12));
  for (float x : {-0.75f, 0.75f}) b.Append(Box(m.lampPole, {0.03f, 0.3f, 0.2f}), Translate({x, 0.3f, -0.02f}));
  for (Vertex& v : b.vertices) v.uv = {v.p.x * 0.4f, (v.p.z + v.p.y) * 2};
  return b;
}

Mesh FenceMesh(const PlaceMaterials& m, Vec2 a, Vec2 b, const Height& height, bool wooden) {
  Mesh f;
  const float len = glm::length(b - a);
  if (len < 0.5f) return f;
  const float spacing = wooden ? 2.5f : 2.0f;
  const int n = std::max(1, int(std::round(len / spacing)));
  const float yaw = YawAlong(a, b);
  const int post = wooden ? m.planks : m.lampPole;
  for (int k = 0; k <= n; ++k) {
    Vec2 p = a + (b - a) * (float(k) / n);
    float y = height(p.x, p.y);
    f.Append(Box(post, wooden ? Vec3(0.06f, 0.55f, 0.06f) : Vec3(0.035f, 0.5f, 0.035f)),
             Translate({p.x, y + 0.5f, p.y}) * RotateY(yaw));
  }
  // Rails are boards seen from both sides and from above (no ends, no
  // underside): a post-gap at a time so they follow the ground, or in one
  // piece where the ground is level.
  const bool level =
      height(a.x, a.y) == height(b.x, b.y) && height(a.x, a.y) == height(0.5f * (a.x + b.x), 0.5f * (a.y + b.y));
  const int pieces = level ? 1 : n;
  const float t = wooden ? 0.025f : 0.03f, railHalf = wooden ? 0.07f : 0.035f;
  for (int k = 0; k < pieces; ++k) {
    Vec2 p0 = a + (b - a) * (float(k) / pieces), p1 = a + (b - a) * (float(k + 1) / pieces);
    float y = height(0.5f * (p0.x + p1.x), 0.5f * (p0.y + p1.y));
    Vec2 dir = glm::normalize(p1 - p0), side = Vec2(dir.y, -dir.x) * t;
    for (float h : wooden ? std::vector<float>{0.35f, 0.8f} : std::vector<float>{0.15f, 0.9f}) {
      auto P = [&](Vec2 q, float up) { return Vec3(q.x, y + h + up, q.y); };
      const int mat = wooden ? m.planks : m.lampPole;
      // Each face clockwise seen from outside: the +side face, the -side face, the top.
      f.Quad(mat, P(p0 + side, -railHalf), P(p0 + side, railHalf), P(p1 + side, railHalf), P(p1 + side, -railHalf));
      f.Quad(mat, P(p1 - side, -railHalf), P(p1 - side, railHalf), P(p0 - side, railHalf), P(p0 - side, -railHalf));
      f.Quad(mat, P(p0 - side, railHalf), P(p1 - side, railHalf), P(p1 + side, railHalf), P(p0 + side, railHalf));
    }
  }
  SetBoxUV(f, 2);
  return f;
}

Mesh ChairMesh(const PlaceMaterials& m) {
  Mesh c = Box(m.wood, {0.22f, 0.025f, 0.22f});
  c.Transform(Translate({0, 0.45f, 0}));
  for (float x : {-0.19f, 0.19f})
    for (float z : {-0.19f, 0.19f}) c.Append(Box(m.wood, {0.02f, 0.225f, 0.02f}), Translate({x, 0.225f, z}));
  c.Append(Box(m.wood, {0.22f, 0.22f, 0.02f}), Translate({0, 0.7f, -0.2f}));
  return c;
}

Mesh TableMesh(const PlaceMaterials& m) {
  Mesh t = Cylinder(m.wood, 0.45f, 0.02f, 16);
  t.Transform(Translate({0, 0.72f, 0}) * RotateX(90));
  Mesh leg = Cylinder(m.metal, 0.04f, 0.36f, 8);
  leg.Transform(Translate({0, 0.36f, 0}) * RotateX(90));
  t.Append(leg);
  return t;
}

void AddChair(Scene& s, int parent, const std::string& name, Vec3 pos, float yaw, const PlaceMaterials& m,
              int chairMesh) {
  (void)m;
  int c = s.AddNode(name, parent, chairMesh, pos);
  s.nodes[c].rotation = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
  s.nodes[c].extras["chair"] = true;
  s.nodes[c].extras["trigger"] = {{"size", {1.6f, 1.6f, 1.6f}}};
  int sit = s.AddNode(name + "_sitPoint", c, -1, {0, 0.47f, 0.02f});
  s.nodes[sit].extras["sitPoint"] = true;
}

void AddSpawns(Scene& s, int parent, const std::vector<Road>& roads, const Height& height, int group) {
  // Spread twelve points over the roads, each on the right-hand lane.
  std::vector<Vec2> all, tan;
  for (const Road& r : roads) {
    std::vector<Vec2> p, t;
    Sample(r, 25, p, t);
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 n(t[i].y, -t[i].x);
      all.push_back(p[i] + n * (r.width * 0.25f));
      tan.push_back(t[i]);
    }
  }
  constexpr int kSpawns = 12;
  for (int k = 0; k < kSpawns; ++k) {
    size_t i = (all.size() * k) / kSpawns + 1;
    i = std::min(i, all.size() - 1);
    Vec2 p = all[i];
    int n = s.AddNode("spawn_" + std::string(k < 10 ? "0" : "") + std::to_string(k), parent, -1,
                      {p.x, height(p.x, p.y) + 0.1f, p.y});
    s.nodes[n].rotation = glm::angleAxis(glm::radians(YawAlong({0, 0}, tan[i])), Vec3(0, 1, 0));
    s.nodes[n].extras["spawnGroup"] = group;
    s.nodes[n].extras["spawnIndex"] = k;
  }
}

int AddMissionPoint(Scene& s, int parent, const std::string& name, const std::string& kind, Vec3 pos, float yaw) {
  int n = s.AddNode(name, parent, -1, pos);
  s.nodes[n].rotation = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
  s.nodes[n].extras["mission"] = kind;
  return n;
}

void AddEdge(Scene& s, int parent, const std::vector<Vec2>& outline, const PlaceMaterials& m, const Height& height,
             float wallHeight) {
  Mesh wall;
  for (size_t i = 0; i < outline.size(); ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    float len = glm::length(b - a);
    int n = std::max(1, int(len / 20));
    for (int k = 0; k < n; ++k) {
      Vec2 p = a + (b - a) * ((k + 0.5f) / n);
      float yaw = YawAlong(a, b);
      float y = height(p.x, p.y);
      wall.Append(Box(m.edge, {0.25f, wallHeight * 0.5f, len / n * 0.5f}),
                  Translate({p.x, y + wallHeight * 0.5f - 0.5f, p.y}) * RotateY(yaw));
    }
  }
  int e = s.AddNode("edge", parent, s.AddMesh(std::move(wall)));
  s.nodes[e].extras["collider"] = "mesh";
  s.nodes[e].extras["edge"] = true;
}

std::vector<uint8_t> MapPicture(const std::vector<Road>& roads, float halfSize) {
  std::vector<std::vector<Vec2>> lines;
  MapPictureOptions o;
  o.worldMin = {-halfSize, -halfSize};
  o.worldSize = {2 * halfSize, 2 * halfSize};
  for (const Road& r : roads) {
    lines.push_back(r.points);
    if (r.loop) lines.back().push_back(r.points.front());
    o.roadWidths.push_back(r.width);
  }
  return DrawMapPicture(lines, o);
}

std::vector<uint8_t> HouseWallPng(bool lit) {
  constexpr int kW = 128, kH = 48;  // 8 m by 3 m
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* c = cairo_create(surf);
  if (lit)
    cairo_set_source_rgb(c, 0, 0, 0);
  else
    cairo_set_source_rgb(c, 0.92, 0.9, 0.86);
  cairo_paint(c);
  for (double x : {22.0, 86.0}) {
    if (lit) {
      cairo_set_source_rgb(c, 1.0, 0.82, 0.5);
      cairo_rectangle(c, x + 2, 14, 16, 20);
      cairo_fill(c);
      continue;
    }
    cairo_set_source_rgb(c, 0.35, 0.22, 0.12);  // the wooden frame
    cairo_rectangle(c, x, 12, 20, 24);
    cairo_fill(c);
    cairo_set_source_rgb(c, 0.16, 0.2, 0.26);  // the panes
    cairo_rectangle(c, x + 2, 14, 7, 9);
    cairo_rectangle(c, x + 11, 14, 7, 9);
    cairo_rectangle(c, x + 2, 25, 7, 9);
    cairo_rectangle(c, x + 11, 25, 7, 9);
    cairo_fill(c);
    cairo_set_source_rgb(c, 0.7, 0.68, 0.64);  // the sill
    cairo_rectangle(c, x - 2, 36, 24, 3);
    cairo_fill(c);
  }
  cairo_destroy(c);
  return draw::SurfacePng(surf);
}

namespace {

struct Rect {
  double x, y, w, h;
};

void Fill(cairo_t* c, double r, double g, double b, Rect q);

}  // namespace

std::vector<uint8_t> ShopFrontPng(bool lit) {
  constexpr int kW = 256, kH = 64;  // 16 m by 4 m: 16 px a metre
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* c = cairo_create(surf);
  // Each shop's fascia colour; the letters on it are pale blocks of no script.
  const double fascia[4][3] = {{0.55, 0.1, 0.08}, {0.08, 0.25, 0.45}, {0.12, 0.4, 0.22}, {0.75, 0.55, 0.12}};
  cairo_set_source_rgb(c, 0, 0, 0);
  cairo_paint(c);
  for (int k = 0; k < 4; ++k) {
    const double x = k * 64;
    if (lit) {
      Fill(c, 0.55, 0.5, 0.4, {x + 8, 17, 48, 34});                                    // the shop window
      Fill(c, 0.6, 0.55, 0.45, {x + 2, 19, 5, 41});                                    // the glass door
      for (int l = 0; l < 5; ++l) Fill(c, 0.9, 0.88, 0.8, {x + 14 + l * 8, 4, 5, 6});  // the sign's letters
      continue;
    }
    Fill(c, 0.58, 0.56, 0.52, {x, 0, 64, 64});  // the stone surround
    Fill(c, fascia[k][0], fascia[k][1], fascia[k][2], {x + 1, 1, 62, 12});
    for (int l = 0; l < 5; ++l) Fill(c, 0.92, 0.9, 0.84, {x + 14 + l * 8, 4, 5, 6});
    Fill(c, 0.15, 0.15, 0.16, {x + 7, 16, 50, 36});  // the window's frame
    Fill(c, 0.24, 0.3, 0.36, {x + 8, 17, 48, 34});   // the glass, the street's light in it
    // A display inside: goods on a low stand, in the shop's colours.
    for (int g = 0; g < 4; ++g) {
      const double* f = fascia[(k + g) % 4];
      Fill(c, 0.3 + 0.5 * f[0], 0.3 + 0.5 * f[1], 0.3 + 0.5 * f[2],
           {x + 11 + g * 11.0, 37 - (g % 2) * 5.0, 8, 12 + (g % 2) * 5.0});
    }
    Fill(c, 0.35, 0.28, 0.2, {x + 9, 49, 46, 3});
    // A pale sheen across the glass.
    cairo_set_source_rgba(c, 1, 1, 1, 0.12);
    cairo_move_to(c, x + 20, 17);
    cairo_line_to(c, x + 34, 17);
    cairo_line_to(c, x + 22, 51);
    cairo_line_to(c, x + 8, 51);
    cairo_close_path(c);
    cairo_fill(c);
    Fill(c, 0.4, 0.38, 0.35, {x + 7, 52, 50, 12});  // the stall riser
    Fill(c, 0.15, 0.15, 0.16, {x + 1, 18, 7, 46});  // the door
    Fill(c, 0.2, 0.26, 0.32, {x + 2, 19, 5, 41});
  }
  cairo_destroy(c);
  return draw::SurfacePng(surf);
}

namespace {

// Where a facade style's windows fall in its 16 m tile (256 px: 16 px a
// metre, four storeys of four bays).
std::vector<Rect> FacadeWindows(int style) {
  std::vector<Rect> out;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const double bx = col * 64, by = row * 64;
      switch (style) {
        case 1:  // brick: a pair of narrow windows a bay
          out.push_back({bx + 12, by + 16, 16, 34});
          out.push_back({bx + 36, by + 16, 16, 34});
          break;
        case 2:  // curtain wall: glass from floor to ceiling between mullions
          out.push_back({bx + 3, by + 12, 58, 46});
          break;
        case 3:  // concrete panels: a ribbon of windows along each storey
          out.push_back({bx + 2, by + 22, 60, 24});
          break;
        case 4:  // balconies: a door and a window over each balcony
          out.push_back({bx + 10, by + 14, 18, 40});
          out.push_back({bx + 34, by + 14, 20, 24});
          break;
        case 5:  // shuttered windows
          out.push_back({bx + 22, by + 16, 20, 30});
          break;
        case 6:  // tall windows under arches
          out.push_back({bx + 20, by + 10, 24, 42});
          break;
        default:  // plaster with framed windows
          out.push_back({bx + 18, by + 16, 28, 30});
          break;
      }
    }
  return out;
}

void Fill(cairo_t* c, double r, double g, double b, Rect q) {
  cairo_set_source_rgb(c, r, g, b);
  cairo_rectangle(c, q.x, q.y, q.w, q.h);
  cairo_fill(c);
}

// The wall between the windows: brick courses, panel joints, mortar lines.
void DrawFacadeWall(cairo_t* c, Color w, int style) {
  cairo_set_source_rgb(c, w.r, w.g, w.b);
  cairo_paint(c);
  cairo_set_line_width(c, 1);
  if (style == 1 || style == 6) {
    // Bricks, 25 cm by 8 cm, every other course shifted by half a brick.
    for (int row = 0; row < 256 / 4; ++row)
      for (int k = 0; k < 256 / 8 + 1; ++k) {
        double x = k * 8 + (row % 2 ? 4 : 0), y = row * 4;
        unsigned h = unsigned(row * 131 + k * 71) % 7;
        double t = 0.86 + 0.04 * h;
        cairo_set_source_rgb(c, w.r * t, w.g * t, w.b * t);
        cairo_rectangle(c, x, y, 7, 3);
        cairo_fill(c);
      }
  } else if (style == 3) {
    // Precast panels, a storey high and a bay wide, with dark joints.
    cairo_set_source_rgb(c, w.r * 0.7, w.g * 0.7, w.b * 0.7);
    for (int k = 0; k < 4; ++k) {
      cairo_rectangle(c, 0, k * 64, 256, 2);
      cairo_rectangle(c, k * 64, 0, 2, 256);
    }
    cairo_fill(c);
  } else if (style == 2) {
    // Spandrels between the storeys' glass.
    for (int k = 0; k < 4; ++k) Fill(c, w.r * 0.8, w.g * 0.8, w.b * 0.8, {0, k * 64.0, 256, 10});
  } else {
    // Plaster: a faint band at every floor.
    for (int k = 0; k < 4; ++k) Fill(c, w.r * 0.9, w.g * 0.9, w.b * 0.9, {0, k * 64.0 + 60, 256, 4});
  }
}

}  // namespace

std::vector<uint8_t> FacadePng(Color wall, bool lit, int style) {
  constexpr int kW = 256, kH = 256;
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* c = cairo_create(surf);
  const std::vector<Rect> windows = FacadeWindows(style);
  if (lit) {
    // Some rooms are dark at night; glass walls light by floors of offices.
    cairo_set_source_rgb(c, 0, 0, 0);
    cairo_paint(c);
    for (size_t k = 0; k < windows.size(); ++k) {
      unsigned h = unsigned(k * 7 + style * 5 + (k / 4) * 3) % 5;
      if (h < 2) continue;
      Rect q = windows[k];
      Fill(c, 1.0, 0.85, 0.55, {q.x + 2, q.y + 2, q.w - 4, q.h - 4});
    }
    cairo_destroy(c);
    return draw::SurfacePng(surf);
  }
  DrawFacadeWall(c, wall, style);
  for (const Rect& q : windows) {
    switch (style) {
      case 2:  // glass between slim mullions
        Fill(c, 0.18, 0.26, 0.32, q);
        Fill(c, 0.3, 0.4, 0.48, {q.x, q.y, q.w, q.h * 0.35});  // the sky in the glass
        Fill(c, 0.75, 0.76, 0.78, {q.x + q.w * 0.5 - 1, q.y, 2, q.h});
        break;
      case 3:
        Fill(c, 0.12, 0.15, 0.2, q);
        for (int k = 1; k < 4; ++k) Fill(c, 0.8, 0.8, 0.78, {q.x + q.w * k / 4 - 1, q.y, 2, q.h});
        break;
      default: {
        // Frame, panes with a cross bar, a sill below and a lintel above.
        Fill(c, 0.93, 0.92, 0.9, {q.x - 2, q.y - 2, q.w + 4, q.h + 4});
        Fill(c, 0.14, 0.18, 0.24, q);
        Fill(c, 0.26, 0.32, 0.4, {q.x, q.y, q.w, q.h * 0.3});
        Fill(c, 0.93, 0.92, 0.9, {q.x + q.w * 0.5 - 1, q.y, 2, q.h});
        Fill(c, 0.93, 0.92, 0.9, {q.x, q.y + q.h * 0.4, q.w, 2});
        Fill(c, 0.78, 0.76, 0.72, {q.x - 4, q.y + q.h + 2, q.w + 8, 4});
        if (style == 1 || style == 6) Fill(c, 0.82, 0.8, 0.76, {q.x - 3, q.y - 7, q.w + 6, 5});
        if (style == 5)
          for (double sx : {q.x - 12, q.x + q.w + 3}) {
            Fill(c, 0.2, 0.38, 0.26, {sx, q.y, 9, q.h});
            for (int k = 0; k < 6; ++k) Fill(c, 0.14, 0.28, 0.18, {sx, q.y + 3 + k * 5, 9, 1.5});
          }
        break;
      }
    }
    if (style == 4 && q.w < 20) {
      // The balcony: a slab and a railing in front of the door.
      Fill(c, 0.7, 0.7, 0.7, {q.x - 6, q.y + q.h, 52, 4});
      cairo_set_source_rgb(c, 0.25, 0.25, 0.27);
      cairo_rectangle(c, q.x - 6, q.y + q.h - 16, 52, 2);
      for (int k = 0; k <= 13; ++k) cairo_rectangle(c, q.x - 6 + k * 4, q.y + q.h - 16, 1.2, 16);
      cairo_fill(c);
    }
  }
  cairo_destroy(c);
  return draw::SurfacePng(surf);
}

}  // namespace ravik::content
