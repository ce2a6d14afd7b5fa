// Buildings: boxes with facades tiled in world units (a window bay is 4 m)
// and flat or pitched roofs.
#pragma once

#include "content/places/place_kit.hpp"

namespace ravik::content {

// A block of `size` (x, y, z) standing on y = 0 at its origin.
Mesh BuildingMesh(const PlaceMaterials& m, Vec3 size, bool pitched, int facade = 0);

}  // namespace ravik::content
