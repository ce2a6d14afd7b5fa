// The village: hills, a winding loop road with a branch to the tea house and
// dirt tracks to the orchards, fenced houses along it, a mosque, a church, and fields
// between. Dry and green differ in colour only.
#include "content/mesh/shapes.hpp"
#include "content/places/building.hpp"
#include "content/places/city.hpp"
#include "content/places/surfaces.hpp"

#include <cmath>

namespace ravik::content {
namespace {

constexpr float kHalf = 480;
constexpr int kGridCells = 128;
constexpr float kRoadWidth = 8;
constexpr float kFlatten = 24;                     // the hills flatten this far either side of a road
constexpr int kTrackStarts[4] = {10, 22, 34, 44};  // loop points the dirt tracks leave from
constexpr float kTrackWidth = 5, kTrackLength = 120;

float Hash(int a, int b) {
  unsigned h = (unsigned(a) * 73856093u) ^ (unsigned(b) * 19349663u);
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xFFFF) / 65535.f;
}

float Hills(float x, float z) {
  float h =
      16 * std::sin(x / 140.f) * std::cos(z / 170.f) + 8 * std::sin((x + z) / 95.f) + 4 * std::cos(x / 47.f - z / 61.f);
  float r = std::sqrt(x * x + z * z);
  return h + std::max(0.f, r - 380) * 0.25f;  // rises towards the edge
}

struct Terrain {
  std::vector<Road> roads;
  // Distance to the nearest road centre line and that road's height there.
  float operator()(float x, float z) const {
    float best = 1e9f, roadH = 0;
    for (const Road& r : roads) {
      size_t n = r.points.size();
      for (size_t i = 0; i < n - (r.loop ? 0 : 1); ++i) {
        Vec2 a = r.points[i], b = r.points[(i + 1) % n];
        Vec2 ab = b - a;
        float t = std::clamp(glm::dot(Vec2(x, z) - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        Vec2 p = a + ab * t;
        float d = glm::length(Vec2(x, z) - p);
        if (d < best) {
          best = d;
          roadH = Hills(p.x, p.y) * 0.6f;
        }
      }
    }
    float h = Hills(x, z) * 0.6f;
    float w = std::clamp((best - kRoadWidth * 0.5f) / kFlatten, 0.f, 1.f);
    w = w * w * (3 - 2 * w);
    return roadH + (h - roadH) * w;
  }
};

}  // namespace

std::vector<Road> VillageRoads() {
  Road loop;
  loop.width = kRoadWidth;
  loop.loop = true;
  for (int k = 0; k < 48; ++k) {
    float a = 2 * 3.14159265f * k / 48;
    float r = 330 + 45 * std::sin(3 * a) + 25 * std::cos(5 * a + 1);
    loop.points.push_back({std::sin(a) * r, std::cos(a) * r});
  }
  Road branch;
  branch.width = kRoadWidth;
  for (int k = 0; k <= 16; ++k) {
    float t = k / 16.f;
    branch.points.push_back({std::sin(t * 3.f) * 40, 330 - t * 330});
  }
  std::vector<Road> roads{loop, branch};
  // Dirt tracks from the loop in to the orchards, each bending a little.
  for (int k : kTrackStarts) {
    const Vec2 start = loop.points[k], in = -glm::normalize(start), side(in.y, -in.x);
    Road track;
    track.width = kTrackWidth;
    track.dirt = true;
    for (int q = 0; q <= 8; ++q) {
      float t = q / 8.f;
      track.points.push_back(start + in * (kRoadWidth * 0.5f + t * kTrackLength) +
                             side * (std::sin(t * 3.14159265f) * 14.f * (k % 2 ? 1.f : -1.f)));
    }
    roads.push_back(track);
  }
  return roads;
}

Place BuildVillage(bool green) {
  Place place;
  std::string name = green ? "village_green" : "village";
  place.scene = Scene(name);
  Scene& s = place.scene;
  PlaceMaterials m = AddPlaceMaterials(s, false, green);
  int root = s.root;
  s.nodes[root].extras = {{"template", "map"}, {"map", name}, {"weather", "clear"}, {"halfSize", kHalf}};
  std::vector<Road> roads = VillageRoads();
  Terrain terrain{roads};
  Height height = [&terrain](float x, float z) { return terrain(x, z); };

  // Terrain grid; fields colour a few cells.
  Mesh ground;
  float cell = 2 * (kHalf + 20) / kGridCells;
  std::vector<float> hs((kGridCells + 1) * (kGridCells + 1));
  for (int i = 0; i <= kGridCells; ++i)
    for (int j = 0; j <= kGridCells; ++j)
      hs[i * (kGridCells + 1) + j] = terrain(-kHalf - 20 + j * cell, -kHalf - 20 + i * cell);
  for (int i = 0; i <= kGridCells; ++i)
    for (int j = 0; j <= kGridCells; ++j) {
      float x = -kHalf - 20 + j * cell, z = -kHalf - 20 + i * cell;
      ground.Add({x, hs[i * (kGridCells + 1) + j], z}, {0, 1, 0}, {x / 5, z / 5});
    }
  for (int i = 0; i < kGridCells; ++i)
    for (int j = 0; j < kGridCells; ++j) {
      uint32_t a = i * (kGridCells + 1) + j, b = a + kGridCells + 1, c = b + 1, d = a + 1;
      bool field = Hash(i / 8, j / 8) > 0.72f && std::abs(i - kGridCells / 2) > 4;
      int mat = field ? ((i / 8 + j / 8) % 2 ? m.field : m.fieldGreen) : m.ground;
      // (a, b, c) goes z+ then x+: clockwise seen from above.
      ground.Tri(mat, a, b, c);
      ground.Tri(mat, a, c, d);
    }
  ground.ComputeNormals();
  int g = s.AddNode("ground", root, s.AddMesh(std::move(ground)));
  s.nodes[g].extras["collider"] = "mesh";
  int roadNode = s.AddNode("roads", root);
  for (size_t i = 0; i < roads.size(); ++i) {
    int r = s.AddNode("road_" + std::to_string(i), roadNode,
                      s.AddMesh(RoadMesh(roads[i], m, height, false, roads[i].dirt ? 0.2f : 0.25f)));
    s.nodes[r].extras["collider"] = "mesh";
    MarkRoad(s, r, roads[i]);
  }

  // Houses along the loop, set back from the road and facing it.
  int houses = s.AddNode("houses", root);
  const Road& loop = roads[0];
  int houseCount = 0;
  std::vector<std::pair<Vec2, Mesh>> gardens;  // fences, placed with the props below
  for (size_t k = 0; k < loop.points.size(); k += 3) {
    Vec2 a = loop.points[k], b = loop.points[(k + 1) % loop.points.size()];
    Vec2 t = glm::normalize(b - a), n(t.y, -t.x);
    float side = Hash(int(k), 3) > 0.5f ? 1.f : -1.f;
    Vec2 p = a + n * side * 16.f;
    float yaw = YawAlong(a, b);
    Vec3 size(8 + Hash(int(k), 5) * 4, 4.5f + Hash(int(k), 9) * 2.5f, 7 + Hash(int(k), 13) * 3);
    int h = s.AddNode("house_" + std::to_string(houseCount++), houses, s.AddMesh(BuildingMesh(m, size, true)),
                      {p.x, terrain(p.x, p.y) - 0.3f, p.y});
    s.nodes[h].rotation = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
    s.nodes[h].extras["collider"] = "mesh";
    // A garden fence round the house, open at the door.
    const Vec2 ax(std::cos(glm::radians(yaw)), -std::sin(glm::radians(yaw))), az(-ax.y, ax.x);
    const float gx = size.x * 0.5f + 3, gz = size.z * 0.5f + 4;
    auto at = [&](float x, float z) { return p + ax * x + az * z; };
    const Vec2 corners[4] = {at(-gx, -gz), at(-gx, gz), at(gx, gz), at(gx, -gz)};
    Mesh fence;
    for (int c = 0; c < 3; ++c) fence.Append(FenceMesh(m, corners[c], corners[c + 1], height, true));
    fence.Append(FenceMesh(m, corners[3], at(1.5f, -gz), height, true));
    fence.Append(FenceMesh(m, at(-1.5f, -gz), corners[0], height, true));
    fence.Transform(Translate({-p.x, 0, -p.y}));
    gardens.push_back({p, std::move(fence)});
  }
  // The tea house at the end of the branch, with a terrace of chairs.
  Vec2 tp = roads[1].points.back() + Vec2(0, -14);
  float ty = terrain(tp.x, tp.y);
  int tea = s.AddNode("tea_house", root, s.AddMesh(BuildingMesh(m, {14, 5, 9}, true)), {tp.x, ty - 0.2f, tp.y - 6});
  s.nodes[tea].extras["collider"] = "mesh";
  s.nodes[tea].extras["teaHouse"] = true;
  Mesh deck = Box(m.wood, {9, 0.15f, 5});
  int terrace = s.AddNode("tea_terrace", root, s.AddMesh(std::move(deck)), {tp.x, ty + 0.1f, tp.y + 4});
  int chair = s.AddMesh(ChairMesh(m));
  int table = s.AddMesh(TableMesh(m));
  int chairs = 0;
  for (int k = 0; k < 4; ++k) {
    Vec3 c(-6 + 4 * k, 0.15f, 0);
    s.AddNode("tea_table_" + std::to_string(k), terrace, table, c);
    for (int q = 0; q < 3; ++q) {
      float a = 120.f * q;
      AddChair(s, terrace, "chair_" + std::to_string(chairs++),
               c + Vec3(std::sin(glm::radians(a)) * 0.9f, 0, std::cos(glm::radians(a)) * 0.9f), a + 180, m, chair);
    }
  }
  AddMissionPoint(s, terrace, "tea_counter", "tea", {0, 0.2f, -3}, 0);

  // The mosque beside the branch road, halfway to the tea house, on a stone
  // plinth that levels it on the hillside.
  const Vec2 mosqueAt = roads[1].points[8] + Vec2(26, 0);
  {
    Mesh mosque = Box(m.stone, {15, 1.2f, 15});
    SetBoxUV(mosque, 3);
    mosque.Append(MosqueMesh(m), Translate({0, 1.2f, 0}));
    int mq = s.AddNode("mosque", root, s.AddMesh(std::move(mosque)),
                       {mosqueAt.x, terrain(mosqueAt.x, mosqueAt.y) - 0.6f, mosqueAt.y});
    s.nodes[mq].rotation = glm::angleAxis(glm::radians(90.f), Vec3(0, 1, 0));  // the door towards the road
    s.nodes[mq].extras["collider"] = "mesh";
    s.nodes[mq].extras["landmark"] = "mosque";
  }

  // The church on the other side of the branch, nearer the tea house, along
  // the road with its tower and door towards the tea house, on a plinth like
  // the mosque's.
  const Vec2 churchAt = roads[1].points[12] + Vec2(-19, 0);
  {
    Mesh church = Box(m.stone, {9, 1.2f, 19.5f});
    SetBoxUV(church, 3);
    church.Transform(Translate({0, 0, -1.5f}));
    church.Append(ChurchMesh(m), Translate({0, 1.2f, 0}));
    int ch = s.AddNode("church", root, s.AddMesh(std::move(church)),
                       {churchAt.x, terrain(churchAt.x, churchAt.y) - 0.6f, churchAt.y});
    s.nodes[ch].extras["collider"] = "mesh";
    s.nodes[ch].extras["landmark"] = "church";
  }

  int trees = s.AddNode("trees", root);
  int treeMesh[2] = {s.AddMesh(TreeMesh(m, 1.1f, 0)), s.AddMesh(TreeMesh(m, 1.3f, 1))};
  int fruitTree = s.AddMesh(TreeMesh(m, 1.1f, 2));
  int treeCount = 0;
  // An orchard at the end of every dirt track: rows of fruit trees inside a
  // wooden fence, its gate where the track ends.
  std::vector<Vec2> orchards;
  for (size_t i = 2; i < roads.size(); ++i) {
    const Road& track = roads[i];
    const Vec2 end = track.points.back();
    const Vec2 in = glm::normalize(end - track.points[track.points.size() - 2]), side(in.y, -in.x);
    const Vec2 centre = end + in * 26.f;
    orchards.push_back(centre);
    constexpr float kHalfAlong = 22, kHalfAcross = 20, kRow = 7;
    for (float a = -kHalfAlong + 4; a <= kHalfAlong - 3; a += kRow)
      for (float b = -kHalfAcross + 3.5f; b <= kHalfAcross - 3; b += kRow) {
        Vec2 q = centre + in * a + side * b;
        s.AddNode("tree_" + std::to_string(treeCount++), trees, fruitTree, {q.x, terrain(q.x, q.y) - 0.1f, q.y});
      }
    auto at = [&](float a, float b) { return centre + in * a + side * b; };
    const Vec2 corners[4] = {at(-kHalfAlong, -kHalfAcross), at(kHalfAlong, -kHalfAcross), at(kHalfAlong, kHalfAcross),
                             at(-kHalfAlong, kHalfAcross)};
    Mesh fence;
    for (int c = 0; c < 3; ++c) fence.Append(FenceMesh(m, corners[c], corners[c + 1], height, true));
    fence.Append(FenceMesh(m, corners[3], at(-kHalfAlong, 3), height, true));
    fence.Append(FenceMesh(m, at(-kHalfAlong, -3), corners[0], height, true));
    fence.Transform(Translate({-centre.x, 0, -centre.y}));
    gardens.push_back({centre, std::move(fence)});
  }
  for (int k = 0; k < 220; ++k) {
    float x = (Hash(k, 1) * 2 - 1) * (kHalf - 30), z = (Hash(k, 2) * 2 - 1) * (kHalf - 30);
    // Keep trees off the roads, the mosque and the orchards.
    float d = 1e9f;
    for (const Road& r : roads)
      for (const Vec2& p : r.points) d = std::min(d, glm::length(Vec2(x, z) - p));
    if (d < 18 || glm::length(Vec2(x, z) - mosqueAt) < 24 || glm::length(Vec2(x, z) - churchAt) < 26) continue;
    bool inOrchard = false;
    for (Vec2 o : orchards) inOrchard |= glm::length(Vec2(x, z) - o) < 34;
    if (inOrchard) continue;
    s.AddNode("tree_" + std::to_string(treeCount++), trees, treeMesh[k % 2], {x, terrain(x, z) - 0.2f, z});
  }
  // Trees along every road, every 45 m on alternating sides, where they keep
  // clear of the other roads: no stretch of the drive is bare field.
  for (const Road& r : roads) {
    std::vector<Vec2> pts = r.points;
    if (r.loop) pts.push_back(pts.front());
    float carry = 0;
    int side = 1;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Vec2 a = pts[i], b = pts[i + 1];
      float len = glm::length(b - a);
      if (len < 1e-3f) continue;
      Vec2 t = (b - a) / len, n(t.y, -t.x);
      for (float at = carry; at < len; at += 45) {
        Vec2 q = a + t * at + n * (r.width * 0.5f + 7) * float(side);
        side = -side;
        float d = 1e9f;
        for (const Road& o : roads)
          for (const Vec2& p : o.points) d = std::min(d, glm::length(q - p));
        if (d < r.width * 0.5f + 6 || glm::length(q - mosqueAt) < 24 || glm::length(q - churchAt) < 26) continue;
        const int mesh = treeMesh[treeCount % 2];
        s.AddNode("tree_" + std::to_string(treeCount++), trees, mesh, {q.x, terrain(q.x, q.y) - 0.2f, q.y});
      }
      carry = std::fmod(carry - len, 45.f);
      if (carry < 0) carry += 45;
    }
  }
  int fences = s.AddNode("fences", root);
  for (size_t k = 0; k < gardens.size(); ++k) {
    auto& [at, mesh] = gardens[k];
    int f = s.AddNode("fence_" + std::to_string(k), fences, s.AddMesh(std::move(mesh)), {at.x, 0, at.y});
    s.nodes[f].extras["collider"] = "mesh";
  }
  int lamps = s.AddNode("street_lamps", root);
  int lampCount = 0;
  AddStreetLamps(s, lamps, roads[1], m, height, 40, lampCount);
  // Hundreds of small props: drawn a cell at a time.
  constexpr float kPropCell = 100;
  MergeByCell(s, lamps, kPropCell);
  MergeByCell(s, trees, kPropCell);
  MergeByCell(s, terrace, kPropCell);
  MergeByCell(s, fences, kPropCell);

  int spawns = s.AddNode("spawns", root);
  AddSpawns(s, spawns, {roads[0]}, height, 1);
  int missions = s.AddNode("missions", root);
  for (int k = 0; k < 4; ++k) {
    Vec2 p = loop.points[k * 12 + 2];
    AddMissionPoint(s, missions, "taxi_pickup_" + std::to_string(k), "taxiPickup", {p.x, terrain(p.x, p.y) + 0.2f, p.y},
                    0);
    Vec2 q = loop.points[k * 12 + 8];
    AddMissionPoint(s, missions, "taxi_drop_" + std::to_string(k), "taxiDrop", {q.x, terrain(q.x, q.y) + 0.2f, q.y}, 0);
  }
  Vec2 cp = loop.points[20], cd = loop.points[40];
  AddMissionPoint(s, missions, "cargo_pickup_0", "cargoPickup", {cp.x, terrain(cp.x, cp.y) + 0.2f, cp.y}, 0);
  AddMissionPoint(s, missions, "cargo_drop_0", "cargoDrop", {cd.x, terrain(cd.x, cd.y) + 0.2f, cd.y}, 0);
  for (int k = 0; k < 3; ++k)
    AddMissionPoint(s, missions, "parking_" + std::to_string(k), "parking", {tp.x - 12, ty + 0.2f, tp.y + 10.f + 4 * k},
                    90);
  Vec2 gp = loop.points[30];
  // The gate spans the road: it faces along the loop.
  AddMissionPoint(s, missions, "speed_gate", "speedGate", {gp.x, terrain(gp.x, gp.y) + 0.2f, gp.y},
                  YawAlong(loop.points[29], loop.points[31]));
  AddMissionPoint(s, missions, "contract_point", "contract", {tp.x + 12, ty + 0.2f, tp.y + 6}, 0);
  for (int k = 0; k < 6; ++k) {
    Vec2 p = loop.points[k * 8 + 5];
    AddMissionPoint(s, missions, "gift_" + std::to_string(k), "gift", {p.x, terrain(p.x, p.y) + 0.8f, p.y}, 0);
  }
  AddEdge(s, root, {{-kHalf, -kHalf}, {-kHalf, kHalf}, {kHalf, kHalf}, {kHalf, -kHalf}}, m, height, 3);

  place.pictures.push_back({"pictures/map_" + name + ".png", MapPicture(roads, kHalf)});
  place.catalogue = {{"template", name},  {"folder", "maps"},    {"picture", "map_" + name},
                     {"halfSize", kHalf}, {"spawnGroups", 1},    {"variant", green ? "koyYesilMap1" : "koyMap1"},
                     {"chairs", chairs},  {"houses", houseCount}};
  return place;
}

}  // namespace ravik::content
