// Simple meshes for the test yard: a ground grid, boxes, a ramp.
//
//   MeshData g = GroundGrid(200, 40);     // 200 m square, 40 cells a side
//   MeshData b = BoxMesh({1, 1, 1});
#pragma once

#include "engine/render/mesh.hpp"

namespace ravik::yard {

// A flat square centred on the origin at y = 0, UVs in metres / 4.
MeshData GroundGrid(float size, int cells);
// A box centred on the origin.
MeshData BoxMesh(Vec3 size);
// A wedge: rises from y = 0 at z = -length/2 to `height` at z = +length/2.
MeshData RampMesh(float width, float length, float height);

}  // namespace ravik::yard
