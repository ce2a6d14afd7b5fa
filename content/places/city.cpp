// The city: a grid of streets inside a ring road, about a kilometre across,
// with a square in the middle (stage, tea garden, fountain).
#include "content/places/building.hpp"
#include "content/places/city.hpp"
#include "content/places/surfaces.hpp"
#include "content/mesh/shapes.hpp"

#include <cmath>

namespace ravik::content {
namespace {

constexpr float kGrid[6] = {-300, -180, -60, 60, 180, 300};
constexpr float kGridEnd = 330;
constexpr float kRing = 430;  // the ring road's straights
constexpr float kRingCorner = 60;
constexpr float kEdge = 480;
constexpr float kStreetWidth = 10;
constexpr float kRingWidth = 14;
// Blocks stand 8.5 m from a street's centre line and its pavement ends at
// 8.3 m: the block's paving reaches out this far to meet it.
constexpr float kPavementMeet = 0.2f;

float Flat(float, float) { return 0; }

// Deterministic variety from a cell's coordinates.
float Hash(int a, int b) {
  unsigned h = (unsigned(a) * 73856093u) ^ (unsigned(b) * 19349663u);
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xFFFF) / 65535.f;
}

}  // namespace

std::vector<Road> CityRoads() {
  std::vector<Road> roads;
  for (float g : kGrid) {
    roads.push_back({{{g, -kGridEnd}, {g, kGridEnd}}, kStreetWidth, false});
    roads.push_back({{{-kGridEnd, g}, {kGridEnd, g}}, kStreetWidth, false});
  }
  // Links from the grid out to the ring.
  for (float g : {-60.f, 60.f}) {
    roads.push_back({{{g, kGridEnd}, {g, kRing}}, kStreetWidth, false});
    roads.push_back({{{g, -kGridEnd}, {g, -kRing}}, kStreetWidth, false});
    roads.push_back({{{kGridEnd, g}, {kRing, g}}, kStreetWidth, false});
    roads.push_back({{{-kGridEnd, g}, {-kRing, g}}, kStreetWidth, false});
  }
  Road ring;
  ring.width = kRingWidth;
  ring.loop = true;
  // Clockwise seen from above, starting at the top-right corner; each corner
  // turns a quarter from the edge before it to the edge after.
  const Vec2 corners[4] = {{kRing, kRing}, {kRing, -kRing}, {-kRing, -kRing}, {-kRing, kRing}};
  for (int c = 0; c < 4; ++c) {
    Vec2 centre = corners[c] - glm::sign(corners[c]) * kRingCorner;
    for (int k = 0; k <= 6; ++k) {
      float a = glm::radians(90.f * c + 90.f * k / 6);
      ring.points.push_back(centre + Vec2(std::sin(a), std::cos(a)) * kRingCorner);
    }
  }
  roads.push_back(ring);
  return roads;
}

Place BuildCity(bool snow) {
  Place place;
  std::string name = snow ? "city_snow" : "city";
  place.scene = Scene(name);
  Scene& s = place.scene;
  PlaceMaterials m = AddPlaceMaterials(s, snow, false);
  int root = s.root;
  s.nodes[root].extras = {
      {"template", "map"}, {"map", name}, {"weather", snow ? "snow" : "clear"}, {"halfSize", kEdge}};
  std::vector<Road> roads = CityRoads();

  Mesh ground = Panel(m.grass, 1, 1);
  ground.Transform(Scale({kEdge + 40, 1, kEdge + 40}) * RotateX(90));
  SetWorldUV(ground, 5);
  int g = s.AddNode("ground", root, s.AddMesh(std::move(ground)));
  s.nodes[g].extras["collider"] = "mesh";
  s.nodes[g].extras["shadows"] = "off";  // the lowest surface shades nothing
  int roadNode = s.AddNode("roads", root);
  const std::vector<std::vector<Crossing>> crossings = FindCrossings(roads);
  for (size_t i = 0; i < roads.size(); ++i) {
    std::string name = "road_" + std::to_string(i);
    int r = s.AddNode(name, roadNode, s.AddMesh(RoadMesh(roads[i], m, Flat, true, 0.05f, crossings[i])));
    s.nodes[r].extras["collider"] = "mesh";
    MarkRoad(s, r, roads[i]);
    // The asphalt and its markings only shade themselves; the raised edges
    // cast from a mesh of a few long strips.
    s.nodes[r].extras["shadows"] = "off";
    int sh = s.AddNode(name + "_shadow", r, s.AddMesh(RoadShadowMesh(roads[i], m, crossings[i])));
    s.nodes[sh].extras["shadows"] = "only";
    int kf = s.AddNode(name + "_kerbs", r, s.AddMesh(KerbFacesMesh(roads[i], m, 0.05f, crossings[i])));
    s.nodes[kf].extras["shadows"] = "off";
  }

  // Zebra crossings on every arm of every junction of the grid, just off the
  // junction where the pavements meet; each north-south street carries the
  // crossings of its junctions.
  for (int i = 0; i < 6; ++i) {
    Mesh zebra;
    for (float gz : kGrid)
      for (int arm = 0; arm < 4; ++arm) {
        const Vec2 along = arm % 2 == 0 ? Vec2(0, arm == 0 ? 1 : -1) : Vec2(arm == 1 ? 1 : -1, 0);
        const Vec2 across(along.y, -along.x);
        for (int k = 0; k < 9; ++k) {
          const float off = -4 + k * 1.0f;
          const Vec2 c = Vec2(kGrid[i], gz) + along * 10.5f + across * off;
          auto P = [&](float a, float b) {
            Vec2 q = c + along * a + across * b;
            return Vec3(q.x, 0.075f, q.y);
          };
          Vec3 q0 = P(-1.5f, -0.25f), q1 = P(1.5f, -0.25f), q2 = P(1.5f, 0.25f), q3 = P(-1.5f, 0.25f);
          if (glm::cross(q1 - q0, q2 - q0).y < 0) std::swap(q1, q3);  // face up
          zebra.Quad(m.marking, q0, q1, q2, q3);
        }
      }
    int z = s.AddNode("road_" + std::to_string(2 * i) + "_crossings", s.Find("road_" + std::to_string(2 * i)),
                      s.AddMesh(std::move(zebra)));
    s.nodes[z].extras["shadows"] = "off";
  }

  // Blocks of buildings between the streets; the middle cell is the square.
  int city = s.AddNode("buildings", root);
  int buildingCount = 0;
  for (int ix = 0; ix < 5; ++ix)
    for (int iz = 0; iz < 5; ++iz) {
      float x0 = kGrid[ix] + 8.5f, x1 = kGrid[ix + 1] - 8.5f, z0 = kGrid[iz] + 8.5f, z1 = kGrid[iz + 1] - 8.5f;
      if (ix == 2 && iz == 2) continue;
      // The block's paving meets the street's pavement edge, so no grass shows between.
      Mesh block = Panel(m.pavement, 1, 1);
      block.Transform(Translate({(x0 + x1) * 0.5f, 0.17f, (z0 + z1) * 0.5f}) *
                      Scale({(x1 - x0) * 0.5f + kPavementMeet, 1, (z1 - z0) * 0.5f + kPavementMeet}) * RotateX(90));
      SetWorldUV(block, 2.4f);
      // The landmarks face the square from the blocks beside it, each in
      // the half of its block nearer the square: a mosque to the west, a
      // church to the east.
      const bool mosque = ix == 1 && iz == 2, church = ix == 3 && iz == 2;
      if (mosque || church) {
        const float cx = mosque ? x0 + 0.75f * (x1 - x0) : x0 + 0.25f * (x1 - x0);
        int l = s.AddNode(mosque ? "mosque" : "church", city, s.AddMesh(mosque ? MosqueMesh(m) : ChurchMesh(m)),
                          {cx, 0.17f, 0});
        s.nodes[l].rotation = glm::angleAxis(glm::radians(mosque ? -90.f : 90.f), Vec3(0, 1, 0));
        s.nodes[l].extras["collider"] = "mesh";
        s.nodes[l].extras["landmark"] = mosque ? "mosque" : "church";
      }
      Mesh houses;
      for (int bx = 0; bx < 2; ++bx)
        for (int bz = 0; bz < 2; ++bz) {
          if ((mosque && bx == 1) || (church && bx == 0)) continue;
          float hsh = Hash(ix * 2 + bx, iz * 2 + bz);
          float w = (x1 - x0) * 0.5f - 4, d = (z1 - z0) * 0.5f - 4;
          float height = 9 + std::round(hsh * 8) * 4;
          if (ix == 0 || ix == 4 || iz == 0 || iz == 4) height = std::min(height, 17.f);
          float cx = x0 + (bx + 0.5f) * (x1 - x0) * 0.5f, cz = z0 + (bz + 0.5f) * (z1 - z0) * 0.5f;
          int facade = int(Hash(ix * 5 + bx, iz * 3 + bz) * kFacades);
          houses.Append(
              BuildingMesh(m, {w * (0.8f + 0.2f * hsh), height, d * (0.85f + 0.15f * (1 - hsh))}, false, facade),
              Translate({cx, 0.17f, cz}));
          ++buildingCount;
        }
      int b = s.AddNode("block_" + std::to_string(ix) + "_" + std::to_string(iz), city, s.AddMesh(std::move(houses)));
      s.nodes[b].extras["collider"] = "mesh";
      s.nodes[b].extras["nightWindows"] = true;
      s.AddNode("block_" + std::to_string(ix) + "_" + std::to_string(iz) + "_pavement", city,
                s.AddMesh(std::move(block)));
    }

  // The outer row: lower houses and shops facing the outermost streets from
  // outside, in one mesh a side, with gaps where the links run out to the ring.
  for (int side = 0; side < 4; ++side) {
    // Along each side, `t` runs on the street and `n` points out of the grid.
    const Vec2 along = side % 2 == 0 ? Vec2(0, 1) : Vec2(1, 0);
    const Vec2 out = (side < 2 ? 1.f : -1.f) * (side % 2 == 0 ? Vec2(1, 0) : Vec2(0, 1));
    Mesh row;
    for (float t = -285; t <= 285; t += 38) {
      if (std::fabs(std::fabs(t) - 60) < 22) continue;  // a link road to the ring
      float hsh = Hash(side * 31 + int(t), 5);
      Vec3 size{26 - 6 * hsh, 7 + std::round(hsh * 2) * 3.5f, 15};
      if (side % 2 == 1) std::swap(size.x, size.z);
      const Vec2 c = along * t + out * (kGrid[5] + 8.5f + 9);
      row.Append(BuildingMesh(m, size, false, int(Hash(side, int(t)) * kFacades)), Translate({c.x, 0, c.y}));
      ++buildingCount;
    }
    int r = s.AddNode("outer_row_" + std::to_string(side), city, s.AddMesh(std::move(row)));
    s.nodes[r].extras["collider"] = "mesh";
    s.nodes[r].extras["nightWindows"] = true;
  }

  // The square.
  int square = s.AddNode("square", root);
  Mesh plaza = Panel(m.pavement, 51.5f + kPavementMeet, 51.5f + kPavementMeet);
  plaza.Transform(Translate({0, 0.17f, 0}) * RotateX(90));
  SetWorldUV(plaza, 2.4f);
  s.AddNode("plaza", square, s.AddMesh(std::move(plaza)));
  Mesh stage = Box(m.stage, {8, 0.6f, 5});
  stage.Transform(Translate({0, 0.77f, 0}));
  stage.Append(Box(m.stage, {8, 3.5f, 0.2f}), Translate({0, 4.7f, 4.8f}));
  for (float x : {-7.8f, 7.8f}) stage.Append(Box(m.metal, {0.15f, 3.5f, 0.15f}), Translate({x, 4.7f, -4.8f}));
  stage.Append(Box(m.metal, {8, 0.15f, 0.15f}), Translate({0, 8.2f, -4.8f}));
  int st = s.AddNode("stage", square, s.AddMesh(std::move(stage)), {0, 0, 32});
  s.nodes[st].extras["collider"] = "mesh";
  s.nodes[st].extras["stage"] = true;
  for (int k = 0; k < 8; ++k) {
    Mesh light = Cylinder(m.lampHead, 0.18f, 0.2f, 10);
    int l = s.AddNode("stage_light_" + std::to_string(k), st, s.AddMesh(std::move(light)), {-7 + 2 * k, 8.0f, -4.8f});
    s.nodes[l].extras["stageLight"] = k;
    s.nodes[l].rotation = glm::angleAxis(glm::radians(30.f), Vec3(1, 0, 0));
  }
  int speakers = s.AddNode("stage_speaker", st, s.AddMesh(Box(m.stage, {0.6f, 1.2f, 0.5f})), {-9.5f, 1.2f, -2});
  s.nodes[speakers].extras["musicSource"] = true;
  // Fountain.
  Mesh fountain = Cylinder(m.kerb, 5, 0.4f, 24);
  fountain.Transform(Translate({0, 0.5f, 0}) * RotateX(90));
  Mesh water = Disc(m.water, 4.7f, 24);
  water.Transform(Translate({0, 0.85f, 0}) * RotateX(90));
  fountain.Append(water);
  Mesh spout = Cylinder(m.kerb, 0.4f, 1.2f, 10);
  spout.Transform(Translate({0, 1.5f, 0}) * RotateX(90));
  fountain.Append(spout);
  int f = s.AddNode("fountain", square, s.AddMesh(std::move(fountain)), {0, 0, -5});
  s.nodes[f].extras["collider"] = "mesh";
  // Tea garden: tables with four chairs each, under awnings.
  int tea = s.AddNode("tea_garden", square, -1, {0, 0.17f, -28});
  int chair = s.AddMesh(ChairMesh(m));
  int table = s.AddMesh(TableMesh(m));
  int chairs = 0;
  for (int tx = 0; tx < 4; ++tx)
    for (int tz = 0; tz < 2; ++tz) {
      Vec3 tp(-15 + tx * 10, 0, -4 + tz * 8);
      s.AddNode("tea_table_" + std::to_string(tx * 2 + tz), tea, table, tp);
      for (int k = 0; k < 4; ++k) {
        float a = 90.f * k;
        Vec3 off(std::sin(glm::radians(a)) * 0.9f, 0, std::cos(glm::radians(a)) * 0.9f);
        AddChair(s, tea, "chair_" + std::to_string(chairs++), tp + off, a + 180, m, chair);
      }
    }
  Mesh awning = Box(m.fabric, {22, 0.05f, 8});
  awning.Append(Box(m.metal, {0.08f, 1.5f, 0.08f}), Translate({-21, -1.5f, -7.5f}));
  awning.Append(Box(m.metal, {0.08f, 1.5f, 0.08f}), Translate({21, -1.5f, -7.5f}));
  awning.Append(Box(m.metal, {0.08f, 1.5f, 0.08f}), Translate({-21, -1.5f, 7.5f}));
  awning.Append(Box(m.metal, {0.08f, 1.5f, 0.08f}), Translate({21, -1.5f, 7.5f}));
  s.AddNode("tea_awning", tea, s.AddMesh(std::move(awning)), {0, 3.2f, 0});
  int teaPoint = AddMissionPoint(s, tea, "tea_counter", "tea", {0, 0, 6}, 0);
  (void)teaPoint;

  // A railing round the square, open in the middle of each side.
  {
    Mesh rail;
    const float h = 51.2f;
    for (int side = 0; side < 4; ++side) {
      const Vec2 a = side % 2 == 0 ? Vec2(-h, side == 0 ? h : -h) : Vec2(side == 1 ? h : -h, -h);
      const Vec2 b = side % 2 == 0 ? Vec2(h, a.y) : Vec2(a.x, h);
      const Vec2 mid = (a + b) * 0.5f, dir = glm::normalize(b - a);
      rail.Append(FenceMesh(m, a, mid - dir * 5.f, Flat, false), Translate({0, 0.17f, 0}));
      rail.Append(FenceMesh(m, mid + dir * 5.f, b, Flat, false), Translate({0, 0.17f, 0}));
    }
    int r = s.AddNode("square_railing", square, s.AddMesh(std::move(rail)));
    s.nodes[r].extras["collider"] = "mesh";
  }
  // Benches on the blocks' pavements, facing the street, one a side.
  int benches = s.AddNode("benches", root);
  int benchMesh = s.AddMesh(BenchMesh(m));
  int benchCount = 0;
  for (int ix = 0; ix < 5; ++ix)
    for (int iz = 0; iz < 5; ++iz) {
      if (ix == 2 && iz == 2) continue;
      const float cx = (kGrid[ix] + kGrid[ix + 1]) * 0.5f, cz = (kGrid[iz] + kGrid[iz + 1]) * 0.5f;
      const float e = 60 - 9.4f;  // from the block's middle to a bench by its kerb
      const float shift = Hash(ix, iz) * 30 - 15;
      const Vec3 at[4] = {{cx + shift, 0.17f, cz - e},
                          {cx + e, 0.17f, cz + shift},
                          {cx - shift, 0.17f, cz + e},
                          {cx - e, 0.17f, cz - shift}};
      const float yaw[4] = {180, 90, 0, -90};
      for (int k = 0; k < 4; ++k) {
        int b = s.AddNode("bench_" + std::to_string(benchCount++), benches, benchMesh, at[k]);
        s.nodes[b].rotation = glm::angleAxis(glm::radians(yaw[k]), Vec3(0, 1, 0));
      }
    }

  // Lamps and trees.
  int lamps = s.AddNode("street_lamps", root);
  int lampCount = 0;
  for (const Road& r : roads) AddStreetLamps(s, lamps, r, m, Flat, r.loop ? 45 : 32, lampCount);
  int trees = s.AddNode("trees", root);
  int treeMesh[2] = {s.AddMesh(TreeMesh(m, 1, 0)), s.AddMesh(TreeMesh(m, 1.2f, 1))};
  int treeCount = 0;
  for (int k = 0; k < 160; ++k) {
    float a = Hash(k, 7) * 6.2832f, rr = 350 + Hash(k, 11) * 40;
    Vec3 p(std::sin(a) * rr, 0, std::cos(a) * rr);
    if (std::max(std::fabs(p.x), std::fabs(p.z)) > kRing - 12) continue;
    s.AddNode("tree_" + std::to_string(treeCount++), trees, treeMesh[k % 2], p);
  }
  // A line of trees between the ring road and the edge wall.
  for (int side = 0; side < 4; ++side)
    for (float t = -kEdge + 30; t <= kEdge - 30; t += 28) {
      const float d = (kRing + kEdge) * 0.5f + 4;
      Vec3 p = side % 2 == 0 ? Vec3(side < 2 ? d : -d, 0, t) : Vec3(t, 0, side < 2 ? d : -d);
      s.AddNode("tree_" + std::to_string(treeCount++), trees, treeMesh[(side + int(t)) % 2 ? 1 : 0], p);
    }
  for (int k = 0; k < 12; ++k) {
    float a = k * 30.f;
    s.AddNode("tree_" + std::to_string(treeCount++), trees, treeMesh[0],
              {std::sin(glm::radians(a)) * 46, 0.17f, std::cos(glm::radians(a)) * 46});
  }
  // Hundreds of small props: drawn a cell at a time.
  constexpr float kPropCell = 100;
  MergeByCell(s, lamps, kPropCell);
  MergeByCell(s, trees, kPropCell);
  MergeByCell(s, tea, kPropCell);
  MergeByCell(s, benches, kPropCell);

  // Spawns, missions and the edge.
  int spawns = s.AddNode("spawns", root);
  std::vector<Road> grid(roads.begin(), roads.begin() + 12);
  AddSpawns(s, spawns, grid, Flat, 0);
  int missions = s.AddNode("missions", root);
  const Vec3 taxi[4] = {{66, 0.2f, 100}, {-186, 0.2f, -40}, {186, 0.2f, 250}, {-66, 0.2f, -250}};
  for (int k = 0; k < 4; ++k)
    AddMissionPoint(s, missions, "taxi_pickup_" + std::to_string(k), "taxiPickup", taxi[k], 0);
  const Vec3 drops[4] = {{-306, 0.2f, 120}, {306, 0.2f, -200}, {-120, 0.2f, 306}, {120, 0.2f, -306}};
  for (int k = 0; k < 4; ++k) AddMissionPoint(s, missions, "taxi_drop_" + std::to_string(k), "taxiDrop", drops[k], 0);
  AddMissionPoint(s, missions, "cargo_pickup_0", "cargoPickup", {-306, 0.2f, -300}, 0);
  AddMissionPoint(s, missions, "cargo_drop_0", "cargoDrop", {306, 0.2f, 300}, 180);
  for (int k = 0; k < 3; ++k)
    AddMissionPoint(s, missions, "parking_" + std::to_string(k), "parking", {-20.f + 8 * k, 0.2f, 60}, 0);
  AddMissionPoint(s, missions, "speed_gate", "speedGate", {kRing, 0.2f, 0}, 0);
  AddMissionPoint(s, missions, "contract_point", "contract", {66, 0.2f, -66}, 90);
  for (int k = 0; k < 6; ++k)
    AddMissionPoint(s, missions, "gift_" + std::to_string(k), "gift", {kGrid[k], 0.8f, kGrid[(k + 3) % 6] + 30}, 0);
  AddEdge(s, root, {{-kEdge, -kEdge}, {-kEdge, kEdge}, {kEdge, kEdge}, {kEdge, -kEdge}}, m, Flat, 3);

  place.pictures.push_back({"pictures/map_" + name + ".png", MapPicture(roads, kEdge)});
  place.catalogue = {{"template", name},  {"folder", "maps"},         {"picture", "map_" + name},
                     {"halfSize", kEdge}, {"spawnGroups", 1},         {"variant", snow ? "snowMap" : "normalMap"},
                     {"chairs", chairs},  {"streetLamps", lampCount}, {"buildings", buildingCount}};
  return place;
}

}  // namespace ravik::content
