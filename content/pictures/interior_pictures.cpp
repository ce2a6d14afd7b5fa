// Cabin trims for the seat, dashboard, door and seat-cover looks: carbon
// fibre, wood, brushed aluminium, quilted leather, suede, a woven kilim, a
// wooden-bead seat cover and sheepskin. All 256 x 256 and tiling.
#include <cmath>

#include "content/pictures/picture_set.hpp"
#include "content/pictures/texture_kit.hpp"

namespace ravik::content {

namespace {

using namespace texture;

// 2x2 twill of carbon tows: each 16-pixel cell a bundle running across or
// down, catching the light along its threads.
Picture Carbon() {
  constexpr int kCell = 16;
  TileNoise fine(500, 128);
  return {"interior_carbon", Paint([&](int x, int y) {
            int i = x / kCell, j = y / kCell;
            bool across = ((i + j) / 2 + j) % 2 == 0;
            float along = across ? (y % kCell) : (x % kCell);
            float sheen = std::sin(along / kCell * kTau / 2);  // bright mid-tow, dark at its edges
            float threads = 0.5f + 0.5f * std::sin((across ? x : y) * kTau / 4);
            float k = 0.35f + 0.5f * sheen * (0.8f + 0.2f * threads) + 0.05f * fine.At(x, y);
            return Lerp(Hex(0x121316), Hex(across ? 0x4a4f57 : 0x3b3f46), k);
          })};
}

Picture Wood() {
  // Growth rings run along the board, bent gently; fibres streak the same way.
  TileNoise warp(501, 2, 4), figure(502, 2, 16), fibres(511, 4, 128);
  return {"interior_wood", Paint([&](int x, int y) {
            float v = y + 10 * warp.At(x, y);
            float rings = 0.5f + 0.5f * std::sin(v * kTau / 32 + 1.5f * figure.At(x, y));
            Color c = Lerp(Hex(0x4a2a16), Hex(0x8a5a34), std::pow(rings, 1.5f));
            return Scale(c, 0.96f + 0.08f * fibres.At(x, y));
          })};
}

Picture Aluminium() {
  TileNoise streaks(503, 4, 128), broad(504, 2, 8);
  return {"interior_aluminium", Paint([&](int x, int y) {
            float k = 0.72f + 0.06f * streaks.At(x, y) + 0.04f * broad.At(x, y);
            return Color(k, k * 1.01f, k * 1.03f);
          })};
}

// Diamond quilting: puffed leather cushions between stitched seams.
Picture QuiltedLeather() {
  constexpr float kPitch = 64;
  TileNoise pores(505, 96);
  return {"interior_leather_quilted", Paint([&](int x, int y) {
            float a = std::fmod(x + y, kPitch) / kPitch, b = std::fmod(x - y + 2 * kSize, kPitch) / kPitch;
            float edge = std::min({a, 1 - a, b, 1 - b});  // 0 on a seam, 0.5 mid-cushion
            float puff = std::sqrt(std::min(1.f, edge * 2.2f));
            float stitch = (edge < 0.025f && x % 6 < 3) ? 1.f : 0.f;
            Color c = Scale(Hex(0x2a1c18), 0.55f + 0.55f * puff + 0.05f * pores.At(x, y));
            return Lerp(c, Hex(0xc9a46a), stitch);
          })};
}

Picture Suede() {
  TileNoise nap(506, 128), patch(507, 8);
  return {"interior_alcantara",
          Paint([&](int x, int y) { return Scale(Hex(0x34373c), 1 + 0.07f * nap.At(x, y) + 0.05f * patch.At(x, y)); })};
}

// A kilim: stepped diamonds and zigzag borders woven in madder red, indigo,
// saffron and undyed wool.
Picture Kilim() {
  TileNoise wool(508, 128);
  return {"interior_kilim", Paint([&](int x, int y) {
            int cx = x % 128 - 64, cy = y % 128 - 64;
            int d = std::abs(cx) + std::abs(cy);  // diamond rings
            // Woven in steps of four threads, as a loom makes them.
            d = d / 4 * 4;
            uint32_t colour;
            if (d < 12)
              colour = 0xf2e6c9;
            else if (d < 24)
              colour = 0x23305e;
            else if (d < 32)
              colour = 0xe0a030;
            else if (d < 52)
              colour = 0xa82a22;
            else if (d < 60)
              colour = 0xf2e6c9;
            else
              colour = ((x / 8 + y / 8) % 2) ? 0x23305e : 0xa82a22;
            float weft = 0.93f + 0.07f * std::sin(y * kTau / 4);
            return Scale(Hex(colour), weft + 0.05f * wool.At(x, y));
          })};
}

// Wooden beads strung in a grid: each a shaded sphere on a dark cord.
Picture Beads() {
  constexpr int kBead = 16;
  return {"interior_beads", Paint([&](int x, int y) {
            float dx = (x % kBead + 0.5f) / kBead * 2 - 1, dy = (y % kBead + 0.5f) / kBead * 2 - 1;
            float r2 = dx * dx + dy * dy;
            if (r2 > 0.9f) return Hex(0x2a1d12);
            float z = std::sqrt(1 - r2 / 0.9f);
            float light = Clamp01(0.3f + 0.7f * (z * 0.8f - dx * 0.3f - dy * 0.4f));
            uint32_t wood = ((x / kBead + y / kBead) % 3 == 0) ? 0x8a5a30 : 0xc08a50;
            return Scale(Hex(wood), 0.35f + 0.85f * light);
          })};
}

Picture Sheepskin() {
  TileNoise curls(509, 48), tufts(510, 12);
  return {"interior_sheepskin", Paint([&](int x, int y) {
            float c = std::sin(curls.At(x, y) * 9) * 0.5f + 0.5f;
            return Scale(Hex(0xede3cf), 0.8f + 0.15f * c + 0.06f * tufts.At(x, y));
          })};
}

}  // namespace

std::vector<Picture> InteriorPictures() {
  return {Carbon(), Wood(), Aluminium(), QuiltedLeather(), Suede(), Kilim(), Beads(), Sheepskin()};
}

}  // namespace ravik::content
