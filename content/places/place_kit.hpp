// Shared pieces of the places: materials, roads from polylines, lamps, trees,
// chairs, spawn points, mission markers, the edge and the map picture.
#pragma once

#include "content/mesh/scene.hpp"
#include "content/pack/content_file.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ravik::content {

constexpr int kFacades = 8;

struct PlaceMaterials {
  int asphalt, marking, kerb, pavement, grass, ground, wall, roof, lampPole, lampHead, trunk, leaves, wood, fabric,
      stage, metal, water, field, fieldGreen, edge;
  // Walls with windows, each its own style: plaster, brick, glass, concrete
  // panels, balconies, shutters, arched brick, glass; emission is the night glow.
  int facade[kFacades];
  int house;        // a house's plastered wall: a storey of windows with frames and sills
  int stone, lead;  // the landmarks' dressed stone and their domes' and spires' sheet metal
  int stoneLit;     // the landmarks' walls: stone that glows warm at night, under floodlights
  int opening;      // the dark of a window or an arch seen from outside by day
  int openingLit;   // a window lit from inside
  int dirt;         // the village's dirt tracks
  int planks;       // wooden fences
  int fruit;        // the orchards' fruit
  int shop;         // the city's shop fronts: fascias, shop windows and doors, lit at night
  int roofFlat;     // the felt and gravel of a flat roof
};

PlaceMaterials AddPlaceMaterials(Scene& s, bool snow, bool green);

// A road: its centre line, width and whether it loops.
struct Road {
  std::vector<Vec2> points;  // (x, z)
  float width = 10;
  bool loop = false;
  bool dirt = false;  // a track of bare earth: no markings, no kerbs
};

using Height = std::function<float(float x, float z)>;

// Where another road crosses or meets this one. The markings stop at the
// other road's edge; of the two, the road listed first runs its kerbs and
// pavements up to the other's asphalt (so its pavement fills the corner) and
// the later one `yields`, stopping them where the first one's pavement ends.
struct Crossing {
  Vec2 at;               // on this road's centre line
  float otherHalfWidth;  // the other road's asphalt, centre to edge
  bool yields = false;
};
// Width of a kerb, and how far a pavement reaches beyond the asphalt's edge.
constexpr float kKerbWidth = 0.3f;
constexpr float kPavementReach = 3.3f;
// For each road, where the others cross it or end on it.
std::vector<std::vector<Crossing>> FindCrossings(const std::vector<Road>& roads);

// A road ribbon with kerbs, centre dashes and edge lines, draped on `height`;
// at `crossings` the kerbs, pavements and lines give way to the other road.
Mesh RoadMesh(const Road& road, const PlaceMaterials& m, const Height& height, bool kerbs, float lift = 0.05f,
              const std::vector<Crossing>& crossings = {});
// The kerbs' faces towards the road and the pavements' ends at junctions
// (seen, not driven into: no collider).
Mesh KerbFacesMesh(const Road& road, const PlaceMaterials& m, float lift, const std::vector<Crossing>& crossings);
// Marks a road's node for the game: a road surface, and its centre line
// ("line": x, z, x, z, ...; "loop") for the minimap's route.
void MarkRoad(Scene& s, int node, const Road& road);
// What of a flat road can cast a shadow that shows: the raised kerbs and
// pavements, with every straight run in one piece.
Mesh RoadShadowMesh(const Road& road, const PlaceMaterials& m, const std::vector<Crossing>& crossings = {});
// Street lamps every `spacing` metres along one side of the road.
void AddStreetLamps(Scene& s, int parent, const Road& road, const PlaceMaterials& m, const Height& height,
                    float spacing, int& count);
// A tree of `size` (1: about 6 m tall): 0 a round broadleaf, 1 a tall
// cypress, 2 a small fruit tree, each a barked trunk under clumps of leaves.
Mesh TreeMesh(const PlaceMaterials& m, float size, int variety);
// A park bench, its seat facing +z.
Mesh BenchMesh(const PlaceMaterials& m);
// A fence along a->b on the ground: posts every `spacing` metres and rails
// (`wooden` boards, or a metal railing), draped on `height`.
Mesh FenceMesh(const PlaceMaterials& m, Vec2 a, Vec2 b, const Height& height, bool wooden);
// A chair with its sit point (a child named "<name>_sitPoint").
void AddChair(Scene& s, int parent, const std::string& name, Vec3 pos, float yawDegrees, const PlaceMaterials& m,
              int chairMesh);
Mesh ChairMesh(const PlaceMaterials& m);
Mesh TableMesh(const PlaceMaterials& m);
// Twelve spawn points along the roads, facing along them.
void AddSpawns(Scene& s, int parent, const std::vector<Road>& roads, const Height& height, int group);
// A named mission place (taxi pickup, parking bay, ...).
int AddMissionPoint(Scene& s, int parent, const std::string& name, const std::string& kind, Vec3 pos, float yaw);
// Walls along a closed outline that cars cannot drive through.
void AddEdge(Scene& s, int parent, const std::vector<Vec2>& outline, const PlaceMaterials& m, const Height& height,
             float wallHeight);
// The map picture drawn from the same road data, in the minimap's frame.
std::vector<uint8_t> MapPicture(const std::vector<Road>& roads, float halfSize);
// A facade picture, 16 m square: four storeys by four bays in the style's
// windows on its kind of wall; `lit` draws the night glow of the same windows.
std::vector<uint8_t> FacadePng(Color wall, bool lit, int style);
// A house wall picture: one storey, 8 m wide, of two framed windows on plaster.
std::vector<uint8_t> HouseWallPng(bool lit);
// Four shop fronts side by side, 4 m each, a storey tall: fascia, windows, door;
// `lit` draws their glow at night.
std::vector<uint8_t> ShopFrontPng(bool lit);
float YawAlong(Vec2 a, Vec2 b);
// Merges the meshes of a group's children (lamps, trees, chairs) into one
// mesh per square cell of `cell` metres, so that a street of props draws in
// a few calls. The children stay, with their places, children and extras,
// but without meshes; the merged ones hang under the group as
// "<group>_cell_N", and those merged from solid children are solid.
void MergeByCell(Scene& s, int group, float cell);

}  // namespace ravik::content
