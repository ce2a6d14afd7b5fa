// Detail pictures of what a place is made of: asphalt, pavement slabs, kerb
// stones, grass, bare earth, roof tiles, dressed stone, bark, leaves and boards. Each tiles seamlessly and is drawn in
// greys about 0.85 bright, so a material's colour tints it (the snow maps and
// the green village use the same pictures under other colours).
//
//   m.texture = s.AddImage({"asphalt_detail", "image/png", SurfacePicture(Surface::Asphalt)});
//   SetWorldUV(mesh, 4);   // one picture every 4 m of the ground's x and z
#pragma once

#include <cstdint>
#include <vector>

#include "content/mesh/mesh.hpp"

namespace ravik::content {

enum class Surface { Asphalt, Pavement, Kerb, Grass, Earth, RoofTiles, Stone, Bark, Leaves, Planks };

// A tileable PNG of the surface, the same bytes on every build.
std::vector<uint8_t> SurfacePicture(Surface kind);
// Texture coordinates from the ground plan: (x, z) / `metresPerTile`.
void SetWorldUV(Mesh& mesh, float metresPerTile);
// Texture coordinates from the side each vertex faces: walls take (along,
// height), roofs and floors (x, z). For meshes placed where they stand (the
// picture stays upright on walls whichever way they turn).
void SetBoxUV(Mesh& mesh, float metresPerTile);

}  // namespace ravik::content
