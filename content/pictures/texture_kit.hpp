// Helpers for the tiling material textures (fabrics, leather, trims): noise
// that wraps at the picture's edges and a per-pixel painter. Private to
// content/pictures.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "content/pictures/image_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace ravik::content::texture {

constexpr int kSize = 256;
constexpr float kTau = 6.2831853f;

// Smooth noise on a grid of cells that wraps at the picture's edges, so the
// texture tiles without a seam. About -1..1. More cells across than down
// stretches it down the picture (brushed metal, wood grain).
class TileNoise {
 public:
  TileNoise(uint64_t seed, int cells) : TileNoise(seed, cells, cells) {}
  TileNoise(uint64_t seed, int across, int down) : cellsX_(across), cellsY_(down), grid_(across * down) {
    Random r(seed);
    for (float& v : grid_) v = r.Range(-1.f, 1.f);
  }
  float At(float x, float y) const {  // x, y in pixels
    float gx = x / kSize * cellsX_, gy = y / kSize * cellsY_;
    int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    float fx = gx - x0, fy = gy - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto g = [&](int i, int j) {
      return grid_[((j % cellsY_ + cellsY_) % cellsY_) * cellsX_ + (i % cellsX_ + cellsX_) % cellsX_];
    };
    float a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx;
    float b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
  }

 private:
  int cellsX_, cellsY_;
  std::vector<float> grid_;
};

inline Image Paint(const std::function<Color(int x, int y)>& at) {
  Image img{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Color c = at(x, y);
      uint8_t* p = &img.rgba[(y * kSize + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255));
      p[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255));
      p[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255));
      p[3] = 255;
    }
  }
  return img;
}

inline Color Hex(uint32_t rgb) { return Color::Bytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }
inline Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace ravik::content::texture
