// The places and the driver: what the scenes and the wardrobe look for.
#include "content/people/driver.hpp"
#include "content/mesh/shapes.hpp"
#include "content/places/city.hpp"
#include "content/places/place_kit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace ravik::content;
using ravik::Mat4;
using ravik::Vec2;
using ravik::Vec4;

namespace {

// Looks for the key alone, not its value, so a node whose extra is set to false still counts.
int CountWithExtra(const Scene& s, const char* key) {
  int n = 0;
  for (const Node& node : s.nodes) n += node.extras.contains(key) ? 1 : 0;
  return n;
}

}  // namespace

TEST(Places, EveryMapHasTwelveSpawnsMissionsChairsAnEdgeAndAMapPicture) {
  for (Place& p : BuildPlaces()) {
    const Scene& s = p.scene;
    const std::string name = s.nodes[s.root].name;
    if (name == "garage") {
      // Find gives a node index, negative when no node has the name, so the two assertions must
      // come before WorldMatrix uses the index.
      int car = s.Find("car_spawn"), stand = s.Find("wardrobe_point");
      ASSERT_GE(car, 0);
      ASSERT_GE(stand, 0);
      EXPECT_FLOAT_EQ(s.WorldMatrix(stand)[3].y, kGarageFloorY);
      continue;
    }
    EXPECT_EQ(CountWithExtra(s, "spawnIndex"), 12) << name;
    EXPECT_GE(s.Find("edge"), 0) << name;
    EXPECT_GE(CountWithExtra(s, "chair"), 8) << name;
    for (const char* m :
         {"taxi_pickup_0", "taxi_drop_0", "cargo_pickup_0", "parking_0", "speed_gate", "gift_0", "tea_counter"})
      EXPECT_GE(s.Find(m), 0) << name << " lacks " << m;
    // An assertion, not an expectation, because the next line reads the first picture and an empty
    // list would put that read out of bounds.
    ASSERT_EQ(p.pictures.size(), 1u) << name;
    EXPECT_EQ(p.pictures[0].path, "pictures/map_" + name + ".png");
    // Spawn points stand inside the edge, on the ground.
    float half = s.nodes[s.root].extras["halfSize"].get<float>();
    for (const Node& n : s.nodes)
      if (n.extras.contains("spawnIndex")) {
        // The edge is treated as a square centred on the origin. With a halfSize of 200, x = -199
        // passes and x = 200 fails, since a spawn exactly on the edge is refused.
        EXPECT_LT(std::abs(n.position.x), half) << name << " " << n.name;
        EXPECT_LT(std::abs(n.position.z), half) << name << " " << n.name;
      }
  }
}

TEST(Places, PropsMergedByCellKeepTheirNodesTrianglesAndColliders) {
  Scene s("yard");
  // The group stands 100 m off the origin so that a merge done in world space cannot be mistaken
  // for one done in the group's own frame.
  int group = s.AddNode("props", s.root, -1, {100, 0, 0});
  int box = s.AddMesh(Box(0, {0.5f, 0.5f, 0.5f}));
  // Two props share the first cell, one of them solid; a third stands apart.
  int a = s.AddNode("a", group, box, {10, 0, 10});
  int b = s.AddNode("b", group, box, {20, 0, 10});
  s.nodes[b].extras["collider"] = "mesh";
  // With cells of 100 m, x = 10 and x = 20 fall in one cell and x = 150 in the next, so position
  // alone would give two cells. The collider on b is what forces the third.
  int c = s.AddNode("c", group, box, {150, 0, 10});
  s.nodes[c].extras["lamp"] = "street";
  // The extra on c and the node below it stand for things other code looks up later. Merging may
  // take a prop's mesh but must leave both of these in place.
  int child = s.AddNode("c_point", c, -1, {0, 1, 0});
  MergeByCell(s, group, 100);

  size_t triangles = 0;
  int cells = 0, solid = 0;
  for (int k : s.nodes[group].children) {
    const Node& n = s.nodes[k];
    // The group still holds the three old props beside the new cell nodes. They have lost their
    // meshes, and this skips them so that cells counts merged nodes alone.
    if (n.mesh < 0) continue;
    ++cells;
    triangles += s.meshes[n.mesh].TriangleCount();
    // Adds one for each merged node marked as a mesh collider. The empty default lets nodes
    // without the extra be compared without failing.
    solid += n.extras.value("collider", "") == "mesh";
  }
  EXPECT_EQ(cells, 3);  // the solid prop keeps a cell of its own
  EXPECT_EQ(solid, 1);
  // Three boxes went in, so exactly three boxes' worth of triangles must come out. Fewer means a
  // prop was dropped, more means one was merged twice.
  EXPECT_EQ(triangles, 3 * s.meshes[box].TriangleCount());
  // The indices taken before the merge are used again here, so merging may add nodes but must not
  // remove or renumber old ones.
  for (int k : {a, b, c}) EXPECT_EQ(s.nodes[k].mesh, -1) << s.nodes[k].name;
  EXPECT_EQ(s.nodes[c].extras["lamp"], "street");
  EXPECT_EQ(s.nodes[child].parent, c);
  // The merged vertices stand where the props stood, in the group's frame.
  int far = s.Find("props_cell_2");
  // Cell nodes are numbered from zero, so this is the third, and the test expects c to be in it. A
  // change in the order of merging would show up here.
  ASSERT_GE(far, 0);
  ravik::Vec3 lo = s.meshes[s.nodes[far].mesh].Min(), hi = s.meshes[s.nodes[far].mesh].Max();
  // The box's centre lies at 150 in the mesh, and the node adds the group's 100, which puts it at
  // 250 in the world. Vertices baked in world space would already be centred on 250 here.
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 150, 1e-4f);
  EXPECT_NEAR(ravik::Vec3(s.WorldMatrix(far)[3]).x, 100, 1e-4f);
}

TEST(Driver, IsOneSkinnedBodyWithEveryClipAndWardrobeOptions) {
  Scene d = BuildDriver();
  int body = d.Find("driver_body");
  ASSERT_GE(body, 0);
  ASSERT_EQ(d.nodes[body].skin, 0);
  const Mesh& m = d.meshes[d.nodes[body].mesh];
  // Joint indices run parallel to the vertices, one entry each. A shorter list would leave some
  // vertices without a bone to follow.
  ASSERT_EQ(m.joints.size(), m.vertices.size());
  for (const auto& j : m.joints) ASSERT_LT(j.x, d.skins[0].joints.size());
  std::vector<std::string> names;
  for (const Animation& a : d.animations) names.push_back(a.name);
  for (const std::string& clip : DriverClips())
    EXPECT_NE(std::find(names.begin(), names.end(), clip), names.end()) << clip;
  for (const char* list : {"karakterGozluk", "karakterSapka", "karakterElbise", "karakterPantalon", "karakterAyakkabi",
                           "karakterGoz", "karakterTen"}) {
    int g = d.Find(std::string("slot_") + list);
    ASSERT_GE(g, 0) << list;
    // The count in the extra and the nodes must agree: with four or more options, the one ending
    // in _3 has to exist as well.
    EXPECT_GE(d.nodes[g].extras["options"].get<int>(), 4) << list;
    EXPECT_GE(d.Find(std::string(list) + "_3"), 0) << list;
  }
}

// Two segments cross when each one's ends lie on opposite sides of the other.
static bool Cross(ravik::Vec2 a, ravik::Vec2 b, ravik::Vec2 c, ravik::Vec2 d) {
  // Twice the signed area of the triangle p, q, r, whose sign tells the side of line pq on which r
  // lies. For p (0, 0) and q (1, 0), r at (0, 1) gives 1 and r at (0, -1) gives -1.
  auto side = [](ravik::Vec2 p, ravik::Vec2 q, ravik::Vec2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // A product below zero means opposite signs. If an end lies exactly on the other line the
  // product is zero, so segments that merely touch do not count as crossing.
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

TEST(Places, LoopRoadsNeverCrossThemselves) {
  for (const auto& roads : {CityRoads(), VillageRoads()})
    for (const Road& r : roads) {
      if (!r.loop) continue;
      size_t n = r.points.size();
      // Segment i runs from point i to the next, and the last one returns to point 0. Starting j
      // at i + 2 passes over the neighbour that shares a point. With four points the pairs tested
      // are 0 with 2 and 1 with 3.
      for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
          if (i == 0 && j == n - 1) continue;  // neighbours across the seam
          EXPECT_FALSE(Cross(r.points[i], r.points[(i + 1) % n], r.points[j], r.points[(j + 1) % n]))
              << "segments " << i << " and " << j << " cross";
        }
    }
}

// Driving through a place, something stands near the road everywhere:
// every part of every road has a building or a prop within 60 m of it.
TEST(Places, NoStretchOfRoadIsMoreThanSixtyMetresFromSomethingToSee) {
  constexpr float kReach = 60;
  for (Place& p : BuildPlaces()) {
    const Scene& s = p.scene;
    const std::string name = s.nodes[s.root].name;
    if (name == "garage") continue;
    // Nodes under a road, the ground, the edge, the spawns or the missions are not scenery.
    auto under = [&](int n, auto&& test) {
      // Climbs from the node itself to the root, whose negative parent ends the walk, so a mark on
      // an ancestor covers whatever hangs below it.
      for (; n >= 0; n = s.nodes[n].parent)
        if (test(s.nodes[n])) return true;
      return false;
    };
    std::vector<Vec2> road, scenery;
    for (int n = 0; n < int(s.nodes.size()); ++n) {
      const Node& node = s.nodes[n];
      bool isRoad = under(n, [](const Node& x) { return x.extras.contains("road"); });
      bool skip = under(n, [](const Node& x) {
        return x.name == "ground" || x.name == "edge" || x.name == "spawns" || x.name == "missions";
      });
      // The road test comes first, so a road kept under one of the skipped groups is still
      // sampled.
      if (!isRoad && skip) continue;
      const Mat4 w = s.WorldMatrix(n);
      if (node.mesh < 0) {
        // A node without a mesh counts by its position, which keeps props whose meshes were merged
        // into a cell. The root and its direct children are left out, so a bare group node does
        // not pass for something to see.
        if (!isRoad && node.parent >= 0 && node.parent != s.root) scenery.push_back({w[3].x, w[3].z});
        continue;
      }
      const Mesh& mesh = s.meshes[node.mesh];
      // Takes every seventh vertex of a road and every third of the scenery, which keeps the
      // number of distance checks down.
      for (size_t i = 0; i < mesh.vertices.size(); i += isRoad ? 7 : 3) {
        Vec4 at = w * Vec4(mesh.vertices[i].p, 1);
        (isRoad ? road : scenery).push_back({at.x, at.z});
      }
    }
    // With no road points the search below would find nothing bare and the test would pass without
    // having looked at anything.
    ASSERT_FALSE(road.empty()) << name;
    // Scenery by 60 m cells: a road point looks in its own cell and the eight around it.
    std::map<std::pair<int, int>, std::vector<Vec2>> cells;
    auto cellOf = [&](Vec2 q) {
      // Rounds down instead of cutting off the fraction, so cells are equally wide on both sides
      // of zero: x = -30 falls in cell -1 and x = 30 in cell 0, while a plain cast would put both
      // in 0. The y of these points holds the world's z.
      return std::pair<int, int>(int(std::floor(q.x / kReach)), int(std::floor(q.y / kReach)));
    };
    for (Vec2 q : scenery) cells[cellOf(q)].push_back(q);
    int bare = 0;
    Vec2 worst{0};
    for (Vec2 q : road) {
      auto [cx, cz] = cellOf(q);
      bool seen = false;
      // A cell is as wide as the reach, so nothing within 60 m can lie beyond these nine. The
      // break further in leaves one loop, and the tests on seen end the other two.
      for (int dx = -1; dx <= 1 && !seen; ++dx)
        for (int dz = -1; dz <= 1 && !seen; ++dz) {
          auto it = cells.find({cx + dx, cz + dz});
          if (it == cells.end()) continue;
          for (Vec2 o : it->second)
            if (glm::length(o - q) <= kReach) {
              seen = true;
              break;
            }
        }
      if (!seen) worst = q, ++bare;
    }
    EXPECT_EQ(bare, 0) << name << ": " << bare << " road points with nothing within 60 m, one at (" << worst.x << ", "
                       << worst.y << ")";
  }
}

TEST(Places, KerbsAndPavementsStopAtJunctionsSoTheCrossingRoadIsClear) {
  // A plus of two streets and a tee: the second ends on the first.
  const std::vector<Road> roads = {
      {{{0, -60}, {0, 60}}, 10, false}, {{{-60, 0}, {60, 0}}, 10, false}, {{{-60, 40}, {0, 40}}, 8, false}};
  Scene s("junctions");
  PlaceMaterials m = AddPlaceMaterials(s, false, false);
  const auto crossings = FindCrossings(roads);
  // Road 0 meets road 1 at (0, 0) and road 2 at (0, 40). Roads 1 and 2 run side by side 40 m
  // apart, so each of them meets road 0 alone.
  ASSERT_EQ(crossings[0].size(), 2u);
  ASSERT_EQ(crossings[1].size(), 1u);
  ASSERT_EQ(crossings[2].size(), 1u);
  auto flat = [](float, float) { return 0.f; };
  for (size_t r = 0; r < roads.size(); ++r) {
    const Mesh mesh = RoadMesh(roads[r], m, flat, true, 0.05f, crossings[r]);
    int raised = 0;
    for (const auto& part : mesh.parts) {
      // Asphalt may overlap where roads meet; the rule concerns the raised parts.
      if (part.material != m.kerb && part.material != m.pavement) continue;
      for (size_t t = 0; t < part.indices.size(); t += 3) {
        // The fixture's roads run along the axes, so boxes are exact enough.
        ravik::Vec3 lo(1e9f), hi(-1e9f);
        for (int k = 0; k < 3; ++k) {
          lo = glm::min(lo, mesh.vertices[part.indices[t + k]].p);
          hi = glm::max(hi, mesh.vertices[part.indices[t + k]].p);
        }
        ++raised;
        // Nothing raised stands on another road's asphalt.
        for (size_t o = 0; o < roads.size(); ++o) {
          if (o == r) continue;
          const Road& other = roads[o];
          Vec2 a = glm::min(other.points[0], other.points[1]), b = glm::max(other.points[0], other.points[1]);
          // Half the width less a centimetre, so a kerb laid right along the asphalt's border does
          // not count as standing on it. The road is widened across its run alone: road 0, 10 m
          // wide, covers x from -4.99 to 4.99 and z from -60 to 60.
          const float hw = other.width * 0.5f - 0.01f;
          if (a.x == b.x) a.x -= hw, b.x += hw;
          if (a.y == b.y) a.y -= hw, b.y += hw;
          bool over = lo.x < b.x && hi.x > a.x && lo.z < b.y && hi.z > a.y;
          EXPECT_FALSE(over) << "road " << r << " raises a kerb or pavement on road " << o << " at " << lo.x << ", "
                             << lo.z;
        }
      }
    }
    // A road that raised no kerb at all would satisfy the check above, so at least one raised
    // triangle is required.
    EXPECT_GT(raised, 0) << "road " << r << " lost its kerbs";
  }
}
