// Simple meshes built in code: test scenes, markers, stand-ins.
//
//   auto box = Mesh::Create(Primitives::Box({2, 1, 4}));
//   auto body = Mesh::Create(Primitives::RoundedBox({1.8f, 0.7f, 4.2f}, 0.25f, 6));
//
// Sizes are full extents in metres, centred on the origin; every mesh has
// normals, tangents and uv (0..1 across each face). Front faces wind
// clockwise, as every mesh of ours does.
#pragma once

#include "engine/render/mesh.hpp"

namespace ravik::Primitives {

MeshData Box(Vec3 size);
// A flat ground in x and z, facing up; `uvScale` repeats the texture.
MeshData Plane(Vec2 size, int divisions = 1, float uvScale = 1);
MeshData Sphere(float radius, int segments = 24, int rings = 16);
// A box whose edges round off with `radius`; `segments` cuts per rounded edge.
MeshData RoundedBox(Vec3 size, float radius, int segments = 4);
// Along y, capped.
MeshData Cylinder(float radius, float height, int segments = 24);
// A wedge rising along +z from 0 to `size.y` at the far end.
MeshData Ramp(Vec3 size);
// A quad in x and z facing up, uv 0..1 (contact shadows, decals).
MeshData Quad(Vec2 size);

// Makes every triangle's winding agree with its vertex normals.
void OrientToNormals(MeshData& d);
// Tangents from uv, for normal maps.
void ComputeTangents(MeshData& d);

}  // namespace ravik::Primitives
