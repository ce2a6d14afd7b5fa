// LED looks. Each look is a pair: an animation strip ("_AnimTex"), whose u the
// LED shader scrolls with time so colour runs along the strip, and an
// emission mask ("_EmissionTex"), tiled along the strip, that says where the
// diodes are (white lit, black dark). 256 x 16 strips, 128 x 16 masks.
#include <cmath>
#include <functional>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "engine/core/math.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr int kStrip = 256, kMask = 128, kHigh = 16;
constexpr float kLedPi = 3.14159265f;

// A strip whose colour at u (0..1, wrapping) comes from `at`.
Picture Strip(const std::string& look, const std::function<Color(float)>& at) {
  Image img{kStrip, kHigh, std::vector<uint8_t>(kStrip * kHigh * 4)};
  for (int x = 0; x < kStrip; ++x) {
    Color c = at((x + 0.5f) / kStrip);
    for (int y = 0; y < kHigh; ++y) {
      uint8_t* p = &img.rgba[(y * kStrip + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255));
      p[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255));
      p[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255));
      p[3] = 255;
    }
  }
  return {"led_" + look + "_anim", img};
}

Color Hue(float h) {  // fully saturated hue, h in 0..1
  auto ch = [h](float off) { return Clamp01(std::fabs(std::fmod(h * 6 + off, 6.f) - 3) - 1); };
  return {ch(0), ch(4), ch(2)};
}

enum class Diodes { kDots, kDense, kSolid, kBlocks };

Picture Mask(const std::string& look, Diodes kind) {
  Canvas c(kMask, kHigh);
  Fill(c.cr, 0x000000);
  Colour(c.cr, 0xffffff);
  switch (kind) {
    case Diodes::kDots:
    case Diodes::kDense: {
      int count = kind == Diodes::kDots ? 8 : 16;
      double pitch = double(kMask) / count, r = kind == Diodes::kDots ? 5 : 3.4;
      for (int k = 0; k < count; ++k) {
        cairo_pattern_t* g = cairo_pattern_create_radial(pitch * (k + 0.5), 8, 0, pitch * (k + 0.5), 8, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr, g);
        cairo_arc(c.cr, pitch * (k + 0.5), 8, r, 0, 2 * M_PI);
        cairo_fill(c.cr);
        cairo_pattern_destroy(g);
      }
      break;
    }
    case Diodes::kSolid: {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHigh);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
      cairo_set_source(c.cr, g);
      cairo_paint(c.cr);
      cairo_pattern_destroy(g);
      break;
    }
    case Diodes::kBlocks:
      for (int k = 0; k < 4; ++k) {
        RoundedRect(c.cr, k * 32 + 3, 3, 26, 10, 3);
        cairo_fill(c.cr);
      }
      break;
  }
  return {"led_" + look + "_emission", c.ToImage()};
}

}  // namespace

std::vector<Picture> LedPictures() {
  std::vector<Picture> out;
  auto look = [&](const std::string& name, Diodes diodes, const std::function<Color(float)>& at) {
    out.push_back(Strip(name, at));
    out.push_back(Mask(name, diodes));
  };
  look("rainbow", Diodes::kDots, [](float u) { return Hue(u); });
  look("fire", Diodes::kDense, [](float u) {
    float flicker = 0.5f + 0.5f * std::sin(u * 2 * kLedPi * 3) * std::sin(u * 2 * kLedPi * 7 + 1);
    return Lerp(Color(0.9f, 0.08f, 0.02f), Color(1, 0.75f, 0.1f), flicker);
  });
  look("ice", Diodes::kSolid, [](float u) {
    float wave = 0.5f + 0.5f * std::sin(u * 2 * kLedPi * 2);
    return Lerp(Color(0.1f, 0.35f, 1), Color(0.75f, 0.95f, 1), wave);
  });
  look("police", Diodes::kBlocks, [](float u) {
    // Red and blue halves with a dark gap, so a scrolling strip flashes across.
    float f = std::fmod(u * 2, 1.f);
    if (f > 0.42f) return Color(0, 0, 0);
    return u < 0.5f ? Color(1, 0.05f, 0.05f) : Color(0.1f, 0.25f, 1);
  });
  look("chase", Diodes::kDots, [](float u) {
    // Four bright heads with fading tails running along a dim white strip.
    float f = std::fmod(u * 4, 1.f);
    float v = 0.08f + 0.92f * std::pow(f, 6.f);
    return Color(v, v, v);
  });
  return out;
}

}  // namespace ravik::content
