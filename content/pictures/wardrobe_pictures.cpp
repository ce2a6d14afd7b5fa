// The driver's wardrobe: fabric for clothes and trousers, leather and canvas
// for shoes (all 256 x 256 and tiling, as the character's clothes repeat
// them), eyes (an iris centred in its sclera) and skin tones.
#include <cmath>
#include <functional>

#include "content/pictures/picture_set.hpp"
#include "content/pictures/texture_kit.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace ravik::content {

namespace {

using namespace texture;

// Knitted jersey: fine vertical ribs and a little unevenness.
Picture Jersey(const char* name, uint32_t colour, uint64_t seed) {
  TileNoise coarse(seed, 8), fine(seed + 1, 64);
  return {name, Paint([&](int x, int y) {
            float rib = 0.93f + 0.07f * std::sin(x * kTau / 4);
            float k = rib * (1 + 0.04f * coarse.At(x, y) + 0.05f * fine.At(x, y));
            return Scale(Hex(colour), k);
          })};
}

// Woven cloth: threads crossing, over and under.
Picture Weave(const char* name, uint32_t colour, uint64_t seed, bool twill) {
  TileNoise fine(seed, 128), coarse(seed + 1, 8);
  return {name, Paint([&](int x, int y) {
            float w = twill ? std::sin((x + y) * kTau / 8) : std::sin(x * kTau / 4) * std::sin(y * kTau / 4);
            float k = 0.9f + 0.08f * w + 0.06f * fine.At(x, y) + 0.05f * coarse.At(x, y);
            return Scale(Hex(colour), k);
          })};
}

// Tartan: coloured bands across and along, mixed where they cross.
Picture Check(const char* name, uint32_t ground, uint32_t band, uint32_t line, uint64_t seed) {
  TileNoise fine(seed, 128);
  auto stripe = [&](int p) -> Color {
    int m = p % 64;
    if (m < 24) return Hex(band);
    if (m >= 40 && m < 43) return Hex(line);
    return Hex(ground);
  };
  return {name, Paint([&](int x, int y) {
            Color a = stripe(x), b = stripe(y);
            Color c = ((x + y) / 2) % 2 ? a : b;  // the weave shows alternately warp and weft
            return Scale(Lerp(c, Lerp(a, b, 0.5f), 0.35f), 0.95f + 0.06f * fine.At(x, y));
          })};
}

Picture Stripes(const char* name, uint32_t ground, uint32_t stripe, uint64_t seed) {
  TileNoise fine(seed, 64);
  return {name, Paint([&](int x, int y) {
            Color c = (y % 32) < 12 ? Hex(stripe) : Hex(ground);
            return Scale(c, 0.95f + 0.04f * std::sin(x * kTau / 4) + 0.03f * fine.At(x, y));
          })};
}

// Leather or suede: grain in two scales, a gentle sheen across it.
Picture Hide(const char* name, uint32_t colour, uint64_t seed, float grain) {
  TileNoise pores(seed, 96), folds(seed + 1, 12);
  return {name, Paint([&](int x, int y) {
            float p = pores.At(x, y), f = folds.At(x, y);
            return Scale(Hex(colour), 1 + grain * (0.12f * p + 0.1f * f) - 0.06f * std::fabs(p));
          })};
}

// An eye: sclera, an iris of fibres round the pupil, a darker rim.
Picture Eye(const char* name, uint32_t iris, uint32_t inner, uint64_t seed) {
  Random r(seed);
  float fibres[64];
  for (float& f : fibres) f = r.Range(-1.f, 1.f);
  const float c = kSize / 2.f, irisR = kSize * 0.36f, pupilR = kSize * 0.13f;
  return {name, Paint([&](int x, int y) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > irisR + 1.5f) {  // sclera, a touch warmer away from the iris
              return Lerp(Hex(0xf4f1ec), Hex(0xe8c9c0), (d - irisR) / (c * 1.2f));
            }
            if (d < pupilR) return Hex(0x080808);
            float a = std::atan2(dy, dx) / kTau + 0.5f;
            float f = fibres[static_cast<int>(a * 64) % 64];
            float t = (d - pupilR) / (irisR - pupilR);
            Color col = Lerp(Hex(inner), Hex(iris), t);
            col = Scale(col, 0.9f + 0.18f * f * (1 - t * 0.5f));
            if (t > 0.85f) col = Scale(col, 1 - (t - 0.85f) * 3);  // the limbal ring
            float edge = Clamp01((irisR + 1.5f - d) / 3);
            return Lerp(Hex(0xf4f1ec), col, edge);
          })};
}

Picture Skin(const char* name, uint32_t tone, uint64_t seed) {
  TileNoise blotch(seed, 6), pores(seed + 1, 128);
  Color warm = Hex(0xc0504a);
  return {name, Paint([&](int x, int y) {
            Color c = Lerp(Hex(tone), warm, 0.06f + 0.05f * blotch.At(x, y));
            return Scale(c, 1 + 0.025f * pores.At(x, y));
          })};
}

}  // namespace

std::vector<Picture> WardrobePictures() {
  return {
      Jersey("cloth_tshirt_red", 0xb3262e, 300),
      Jersey("cloth_hoodie_grey", 0x8a8f96, 301),
      Weave("cloth_shirt_white", 0xeeeeea, 302, false),
      Check("cloth_flannel_check", 0x1b1b1f, 0xa8232b, 0xe9e2d0, 303),
      Stripes("cloth_breton_navy", 0xf1efe8, 0x1d2b55, 304),
      Hide("cloth_leather_black", 0x232326, 305, 1),
      Weave("trousers_denim", 0x35507e, 310, true),
      Weave("trousers_khaki", 0xb39b6e, 311, true),
      Weave("trousers_black", 0x1f2023, 312, false),
      Check("trousers_grey_check", 0x5d6166, 0x6e7379, 0x3d4044, 313),
      Weave("shoes_white_canvas", 0xf2f2ee, 320, false),
      Hide("shoes_black_leather", 0x151517, 321, 0.7f),
      Hide("shoes_red_suede", 0xa32a2a, 322, 1.6f),
      Hide("shoes_brown_leather", 0x6b4226, 323, 1),
      Eye("eye_brown", 0x5a3418, 0x8a5a2b, 330),
      Eye("eye_blue", 0x3b6fa8, 0x9cc3e6, 331),
      Eye("eye_green", 0x3f7a45, 0xa3a24a, 332),
      Eye("eye_grey", 0x6f7a84, 0xb5bec6, 333),
      Eye("eye_hazel", 0x6f5a2a, 0x4f7a3a, 334),
      Skin("skin_tone_1", 0xf3d5c0, 340),
      Skin("skin_tone_2", 0xe6b594, 341),
      Skin("skin_tone_3", 0xcb9467, 342),
      Skin("skin_tone_4", 0xa86f47, 343),
      Skin("skin_tone_5", 0x7b4a2d, 344),
      Skin("skin_tone_6", 0x4e2e1c, 345),
  };
}

}  // namespace ravik::content
