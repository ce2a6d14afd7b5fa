// Wheel meshes at radius 1, spinning about x, their outer face towards -x
// (a left wheel as it sits; right wheels turn their meshes half round).
#pragma once

#include "content/cars/car_materials.hpp"
#include "content/mesh/mesh.hpp"

namespace ravik::content {

// Width is the tyre's width over its radius.
Mesh TyreMesh(int material, float width, int seg);
// Rim designs by style: 0 five spokes, 1 six split spokes, 2 mesh of ten,
// 3 turbine disc, 4 steel with holes, 5 three-spoke racing.
Mesh RimMesh(int material, int hubMaterial, float width, int style, int seg);
Mesh DiscMesh(int material, float width);
Mesh CaliperMesh(int material, float width);
constexpr int kRimStyles = 6;

}  // namespace ravik::content
