#include "content/places/building.hpp"

#include "content/mesh/shapes.hpp"
#include "content/places/surfaces.hpp"

#include <cmath>

namespace ravik::content {

Mesh BuildingMesh(const PlaceMaterials& m, Vec3 size, bool pitched, int facade) {
  constexpr float kTile = 16;  // metres of facade per picture tile (4 bays, 4 storeys)
  Mesh b;
  float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
  constexpr float kHouseBay = 8, kStorey = 3;  // a house wall picture: two windows, one storey
  int wall = pitched ? m.house : m.facade[facade % kFacades];
  auto face = [&](Vec3 a, Vec3 bb, float width) {
    // a, bb: the bottom corners, left to right seen from outside.
    Vec3 up(0, h, 0);
    Vec2 tile = pitched ? Vec2(kHouseBay, kStorey) : Vec2(kTile);
    b.Quad(wall, a, a + up, bb + up, bb, {0, 0}, {width / tile.x, -h / tile.y});
  };
  face({-hx, 0, -hz}, {hx, 0, -hz}, size.x);
  face({hx, 0, -hz}, {hx, 0, hz}, size.z);
  face({hx, 0, hz}, {-hx, 0, hz}, size.x);
  face({-hx, 0, hz}, {-hx, 0, -hz}, size.z);
  // Fix each face's uv so v runs down the picture from the top storey.
  for (auto& v : b.vertices) v.uv.y = -v.uv.y;
  if (!pitched) {
    // Shop fronts along the ground floor, just proud of the wall.
    constexpr float kShopTile = 16, kShopHeight = 4, kProud = 0.04f;
    auto shops = [&](Vec3 a, Vec3 bb, Vec3 out, float width) {
      Vec3 up(0, kShopHeight, 0);
      a += out * kProud, bb += out * kProud;
      b.Quad(m.shop, a, a + up, bb + up, bb, {0, 0}, {width / kShopTile, 1});
    };
    shops({-hx, 0, -hz}, {hx, 0, -hz}, {0, 0, -1}, size.x);
    shops({hx, 0, -hz}, {hx, 0, hz}, {1, 0, 0}, size.z);
    shops({hx, 0, hz}, {-hx, 0, hz}, {0, 0, 1}, size.x);
    shops({-hx, 0, hz}, {-hx, 0, -hz}, {-1, 0, 0}, size.z);
    // The flat roof: felt inside a parapet, a stair house and a plant box
    // (in materials the block draws anyway, so they add no draw).
    b.Quad(m.roofFlat, {-hx, h, -hz}, {-hx, h, hz}, {hx, h, hz}, {hx, h, -hz});
    b.Append(Box(m.kerb, {hx, 0.3f, 0.15f}), Translate({0, h + 0.3f, -hz + 0.15f}));
    b.Append(Box(m.kerb, {hx, 0.3f, 0.15f}), Translate({0, h + 0.3f, hz - 0.15f}));
    b.Append(Box(m.kerb, {0.15f, 0.3f, hz - 0.3f}), Translate({-hx + 0.15f, h + 0.3f, 0}));
    b.Append(Box(m.kerb, {0.15f, 0.3f, hz - 0.3f}), Translate({hx - 0.15f, h + 0.3f, 0}));
    const float sx = hx * (std::fmod(size.x * 7.3f + size.y, 1.f) - 0.5f), sz = hz * 0.4f;
    b.Append(Box(wall, {1.6f, 1.4f, 1.8f}), Translate({sx, h + 1.4f, sz}));
    b.Append(Box(m.kerb, {1.5f, 0.5f, 0.7f}), Translate({-sx * 0.6f, h + 0.5f, -hz * 0.45f}));
  } else {
    float rh = std::min(hx, hz) * 0.8f;
    Mesh roof = Extrude(m.roof, {{-hx - 0.3f, 0}, {0, rh}, {hx + 0.3f, 0}}, size.z + 0.6f);
    roof.Transform(Translate({0, h, -hz - 0.3f}));
    // The tiles run in courses along the ridge: u along it, v down the slope.
    constexpr float kTilePicture = 2;  // metres of roof one picture covers
    const float slope = std::sqrt((hx + 0.3f) * (hx + 0.3f) + rh * rh);
    for (Vertex& v : roof.vertices) v.uv = {v.p.z / kTilePicture, (rh - (v.p.y - h)) / rh * slope / kTilePicture};
    b.Append(roof);
    // A door in the middle of the front (-z) and a chimney through the roof.
    b.Append(Box(m.wood, {0.55f, 1.1f, 0.06f}), Translate({0, 1.1f, -hz - 0.05f}));
    b.Append(Box(m.kerb, {0.8f, 0.12f, 0.5f}), Translate({0, 2.35f, -hz - 0.45f}));  // the porch roof
    b.Append(Box(m.wall, {0.35f, rh * 0.6f, 0.35f}), Translate({hx * 0.45f, h + rh * 0.55f, hz * 0.3f}));
  }
  return b;
}

namespace {

constexpr float kStoneTile = 3;  // metres of wall one stone picture covers

// A dark opening on a wall (windows, doors, belfry arches), a slab turned by `yaw`.
void Opening(Mesh& into, const PlaceMaterials& m, Vec3 at, Vec2 size, float yaw, bool lit = true) {
  into.Append(Box(lit ? m.openingLit : m.opening, {size.x * 0.5f, size.y * 0.5f, 0.05f}), Translate(at) * RotateY(yaw));
}

// A row of openings along one face of a box of half sizes `h` centred at `c`.
void WindowsRound(Mesh& into, const PlaceMaterials& m, Vec3 c, Vec3 h, float y, Vec2 size, int perSide) {
  for (int k = 0; k < perSide; ++k) {
    float t = (k + 0.5f) / perSide * 2 - 1;
    Opening(into, m, {c.x + t * h.x * 0.8f, y, c.z - h.z - 0.02f}, size, 0);
    Opening(into, m, {c.x + t * h.x * 0.8f, y, c.z + h.z + 0.02f}, size, 0);
    Opening(into, m, {c.x - h.x - 0.02f, y, c.z + t * h.z * 0.8f}, size, 90);
    Opening(into, m, {c.x + h.x + 0.02f, y, c.z + t * h.z * 0.8f}, size, 90);
  }
}

// A floodlight on the ground at `at`, its lamp tilted up towards `yaw`.
void Floodlight(Mesh& into, const PlaceMaterials& m, Vec3 at, float yaw) {
  Mesh f = Box(m.lampPole, {0.25f, 0.12f, 0.2f});
  f.Append(Box(m.lampHead, {0.2f, 0.12f, 0.02f}), Translate({0, 0.02f, 0.2f}));
  f.Transform(Translate({0, 0.3f, 0}) * RotateX(-35));
  into.Append(f, Translate(at) * RotateY(yaw));
}

Mesh Upright(Mesh m) {
  m.Transform(RotateX(-90));  // the shape builders' +z becomes up
  return m;
}

}  // namespace

Mesh MosqueMesh(const PlaceMaterials& m) {
  Mesh stone, dark;
  // The prayer hall, its drum and the four half domes at its corners.
  stone.Append(Box(m.stoneLit, {9, 5, 9}), Translate({0, 5, 0}));
  stone.Append(Box(m.stoneLit, {9.3f, 0.25f, 9.3f}), Translate({0, 10.1f, 0}));  // the cornice
  stone.Append(Upright(Cylinder(m.stoneLit, 6.2f, 1.2f, 20)), Translate({0, 11.5f, 0}));
  // The portico before the door.
  stone.Append(Box(m.stoneLit, {6, 3.2f, 2}), Translate({0, 3.2f, -11}));
  WindowsRound(dark, m, {0, 0, 0}, {9, 5, 9}, 3.2f, {1.2f, 2.4f}, 4);
  WindowsRound(dark, m, {0, 0, 0}, {9, 5, 9}, 7.4f, {1.0f, 1.6f}, 4);
  dark.Append(Box(m.wood, {1.1f, 1.7f, 0.05f}), Translate({0, 1.7f, -13.05f}));  // the door
  for (int k = 0; k < 12; ++k) {
    float a = glm::radians(30.f * k);
    Opening(dark, m, {std::sin(a) * 6.25f, 11.5f, std::cos(a) * 6.25f}, {0.8f, 1.4f}, 30.f * k);
  }
  SetBoxUV(stone, kStoneTile);
  Mesh out = stone;
  out.Append(dark);
  out.Append(Sphere(m.lead, 6.2f, 20, 10), Translate({0, 12.7f, 0}) * Scale({1, 0.85f, 1}));
  for (float x : {-6.f, 6.f})
    for (float z : {-6.f, 6.f}) out.Append(Sphere(m.lead, 2.4f, 12, 6), Translate({x, 10.3f, z}));
  out.Append(Upright(Cylinder(m.metal, 0.08f, 0.9f, 6)), Translate({0, 18.8f, 0}));  // the finial
  out.Append(Sphere(m.metal, 0.25f, 8, 4), Translate({0, 18.6f, 0}));
  // The minaret at the front right corner: a shaft, a balcony, a cap.
  Mesh minaret;
  minaret.Append(Box(m.stoneLit, {1.6f, 2.5f, 1.6f}), Translate({0, 2.5f, 0}));
  minaret.Append(Upright(Cylinder(m.stoneLit, 1.1f, 11, 12)), Translate({0, 16, 0}));
  minaret.Append(Upright(Cylinder(m.stoneLit, 1.75f, 0.3f, 12)), Translate({0, 24.5f, 0}));
  minaret.Append(Upright(Cylinder(m.stoneLit, 0.9f, 3.5f, 12)), Translate({0, 30.3f, 0}));
  SetBoxUV(minaret, kStoneTile);
  minaret.Append(Upright(Frustum(m.lead, 1.0f, 0.03f, 5.5f, 12)), Translate({0, 33.8f, 0}));
  for (int k = 0; k < 4; ++k) {
    const float a = glm::radians(90.f * k);
    Opening(minaret, m, {std::sin(a) * 0.93f, 29, std::cos(a) * 0.93f}, {0.4f, 1.2f}, 90.f * k, false);
  }
  out.Append(minaret, Translate({10.5f, 0, -10.5f}));
  // Floodlights before each wall, turned to it.
  for (int k = 0; k < 4; ++k)
    for (float t : {-5.f, 5.f}) {
      const float a = glm::radians(90.f * k);
      const Vec3 along(std::cos(a), 0, -std::sin(a)), out_(std::sin(a), 0, std::cos(a));
      Floodlight(out, m, along * t + out_ * (k == 2 ? 14.5f : 12.5f), 90.f * k + 180);  // clear of the portico
    }
  return out;
}

Mesh ChurchMesh(const PlaceMaterials& m) {
  Mesh stone, out;
  constexpr float kHalfW = 5, kWall = 8, kHalfL = 11;
  stone.Append(Box(m.stoneLit, {kHalfW, kWall * 0.5f, kHalfL}), Translate({0, kWall * 0.5f, 0}));
  // The apse: a half round end behind the altar.
  stone.Append(Upright(Cylinder(m.stoneLit, kHalfW - 0.6f, kWall * 0.4f, 16)), Translate({0, kWall * 0.4f, kHalfL}));
  // The bell tower before the door, and its belfry stage.
  stone.Append(Box(m.stoneLit, {2.8f, 10, 2.8f}), Translate({0, 10, -kHalfL - 2.6f}));
  stone.Append(Box(m.stoneLit, {3.05f, 0.2f, 3.05f}), Translate({0, 20.1f, -kHalfL - 2.6f}));
  SetBoxUV(stone, kStoneTile);
  out.Append(stone);
  for (int k = 0; k < 4; ++k) {
    float z = -kHalfL + 3 + k * 5.3f;
    for (float x : {-kHalfW - 0.02f, kHalfW + 0.02f}) Opening(out, m, {x, 4, z}, {1.1f, 3.4f}, 90);
  }
  for (int k = 0; k < 4; ++k) {
    const float a = glm::radians(90.f * k);
    Opening(out, m, Vec3(std::sin(a) * 2.85f, 17.5f, -kHalfL - 2.6f + std::cos(a) * 2.85f), {1.2f, 2.6f}, 90.f * k,
            false);
  }
  out.Append(Box(m.wood, {0.9f, 1.6f, 0.05f}), Translate({0, 1.6f, -kHalfL - 5.45f}));  // the door
  Opening(out, m, {0, 6.5f, -kHalfL - 5.45f}, {1.2f, 1.2f}, 0);                         // the rose window
  // The nave's roof, tiled in courses along the ridge like the houses'.
  const float rh = 4.2f, hw = kHalfW + 0.4f, slope = std::sqrt(hw * hw + rh * rh);
  Mesh roof = Extrude(m.roof, {{-hw, 0}, {0, rh}, {hw, 0}}, 2 * kHalfL + 0.6f);
  roof.Transform(Translate({0, kWall, -kHalfL - 0.3f}));
  for (Vertex& v : roof.vertices) v.uv = {v.p.z / 2, (rh - (v.p.y - kWall)) / rh * slope / 2};
  out.Append(roof);
  // The spire: a four-sided pyramid square on the tower, and a cross.
  Mesh spire = Frustum(m.lead, 2.9f * 1.414f, 0.04f, 11, 4);
  spire.Transform(RotateX(-90) * RotateZ(45));
  out.Append(spire, Translate({0, 20.3f, -kHalfL - 2.6f}));
  out.Append(Box(m.metal, {0.08f, 1.0f, 0.08f}), Translate({0, 32.2f, -kHalfL - 2.6f}));
  out.Append(Box(m.metal, {0.5f, 0.08f, 0.08f}), Translate({0, 32.5f, -kHalfL - 2.6f}));
  // Floodlights along both sides and before the tower.
  for (float z : {-6.f, 4.f})
    for (float x : {-1.f, 1.f}) Floodlight(out, m, {x * (kHalfW + 3), 0, z}, x < 0 ? 90.f : -90.f);
  for (float x : {-2.f, 2.f}) Floodlight(out, m, {x, 0, -kHalfL - 8.5f}, 0);
  return out;
}

}  // namespace ravik::content
