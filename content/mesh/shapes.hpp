// Shape builders: every part of the generated content is made from these.
//
//   Mesh tyre = Lathe(mat, {{0.6f, -0.1f}, {1, -0.1f}, {1, 0.1f}, {0.6f, 0.1f}}, 32);
//   Mesh shell = Loft(mat, sections, /*closedRing=*/false);
//   Mesh b = Box(mat, {0.5f, 0.2f, 0.1f});  // half extents, centred
//
// All shapes face outwards with the winding rule of mesh.hpp.
#pragma once

#include "content/mesh/mesh.hpp"

#include <vector>

namespace ravik::content {

// A box with half extents `h`, centred at the origin. UVs per face.
Mesh Box(int material, Vec3 h);
// A box whose edges are rounded by `r` (r < each half extent), `seg` steps per round.
Mesh RoundedBox(int material, Vec3 h, float r, int seg = 3);
// A solid cylinder along +z from z = -halfLength to z = +halfLength.
Mesh Cylinder(int material, float radius, float halfLength, int seg, bool caps = true);
// A cone-ish frustum along +z from radius r0 at z = 0 to r1 at z = length.
Mesh Frustum(int material, float r0, float r1, float length, int seg, bool caps = true);
Mesh Sphere(int material, float radius, int seg, int rings);
// A ring of tube radius `tube` around the z axis with radius `radius`.
Mesh Torus(int material, float radius, float tube, int seg, int tubeSeg);
// Revolves the profile, points (radius, x), around the x axis in `seg` steps.
// List the profile from the -x side over the outside to the +x side (a tyre:
// up its -x wall, across the tread, down its +x wall).
Mesh Lathe(int material, const std::vector<Vec2>& profile, int seg, bool smooth = true);
// Joins cross-sections (each the same count of points) into a skin. With the
// sections stepping along +z, each runs counter-clockwise in the (x, y) plane
// drawn x right and y up (top, then -x, bottom, +x). `closed` joins each
// section's last point to its first. A point given twice in a row makes a crease.
// The u texture coordinate follows the sections, v the points.
Mesh Loft(int material, const std::vector<std::vector<Vec3>>& sections, bool closed, bool smooth = true);
// Closes a loft's end (a convex section) with a fan around its centre, facing `outward`.
Mesh Cap(int material, const std::vector<Vec3>& section, Vec3 outward);
// A flat disc in the xy plane facing -z (towards a viewer in front of the car
// looking back), radius r.
Mesh Disc(int material, float r, int seg);
// A flat rectangle in the xy plane facing -z, half sizes hx, hy.
Mesh Panel(int material, float hx, float hy);
// A slab extruded along z (z = 0 to t) from a convex xy polygon, either order.
Mesh Extrude(int material, const std::vector<Vec2>& polygon, float t);

}  // namespace ravik::content
