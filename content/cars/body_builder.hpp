// Lofts a car row into its body: the shell, the greenhouse and the opening
// panels (doors, bonnet, boot), each panel in its own mesh around its hinge.
//
//   BodyShape shape(row);
//   BodyMeshes body = BuildBody(shape, materials, 1.0f);   // 1 = full detail
//
// `detail` scales the station count: 1 close up, about 0.35 and 0.15 for LODs.
#pragma once

#include "content/cars/body_shape.hpp"
#include "content/cars/car_materials.hpp"
#include "content/mesh/mesh.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace ravik::content {

struct BodyPanel {
  std::string name;    // door_FL, door_FR, door_RL, door_RR, bonnet, boot
  std::string hinge;   // "door", "bonnet", "boot"
  Vec3 pivot{0};       // hinge point in car space
  Vec3 axis{0, 1, 0};  // hinge axis in car space
  // Opening angle about `axis`, in the game's sense (a positive turn about +y
  // takes +z towards +x; about +x it takes +y towards +z): doors swing out,
  // the bonnet's nose and the boot's tail rise.
  float openDegrees = 60;
  Mesh mesh;  // in car space; the scene moves it to the pivot
};

struct BodyMeshes {
  Mesh shell;
  Mesh greenhouse;
  std::vector<BodyPanel> panels;
};

// A model row that cannot give a sound body.
struct BrokenModel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws BrokenModel naming the model and the node when a row's measurements
// would fold or tear the loft.
void CheckRow(const CarRow& row);

BodyMeshes BuildBody(const BodyShape& shape, const CarMaterials& mat, float detail);

// Where a point of the painted surface (car space, with its normal) lies in
// the skin's three bands; parts in body paint use it too, so a skin runs on
// over bumpers and spoilers.
Vec2 SkinUv(const BodyShape& shape, Vec3 p, Vec3 n);

}  // namespace ravik::content
