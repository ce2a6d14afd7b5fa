// Buildings: boxes with facades tiled in world units (a window bay is 4 m)
// and flat or pitched roofs; and the landmarks, a mosque and a church.
#pragma once

#include "content/places/place_kit.hpp"

namespace ravik::content {

// A block of `size` (x, y, z) standing on y = 0 at its origin.
Mesh BuildingMesh(const PlaceMaterials& m, Vec3 size, bool pitched, int facade = 0);
// Landmarks, standing on y = 0 with their fronts (the doors) towards -z.
// A mosque: a domed hall of about 18 m with half domes and a minaret.
Mesh MosqueMesh(const PlaceMaterials& m);
// A church: a nave of 22 m under a tiled roof, an apse and a bell tower with a spire.
Mesh ChurchMesh(const PlaceMaterials& m);

}  // namespace ravik::content
