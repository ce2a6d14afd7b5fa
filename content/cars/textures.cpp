#include "content/cars/textures.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/surface_png.hpp"

namespace ravik::content {

std::vector<uint8_t> PlatePng() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 256, 64);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 0.95, 0.95, 0.95);
  cairo_paint(c);
  cairo_set_source_rgb(c, 0.1, 0.2, 0.6);
  cairo_rectangle(c, 0, 0, 22, 64);
  cairo_fill(c);
  cairo_set_source_rgb(c, 0.05, 0.05, 0.05);
  cairo_set_line_width(c, 3);
  cairo_rectangle(c, 1.5, 1.5, 253, 61);
  cairo_stroke(c);
  cairo_destroy(c);
  return draw::SurfacePng(s);
}

namespace {

float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Writes a grey (0..1) or premultiplied black of `alpha` into a Cairo pixel.
void PutGrey(unsigned char* px, float g) {
  auto v = static_cast<unsigned char>(std::clamp(g, 0.f, 1.f) * 255 + 0.5f);
  px[0] = px[1] = px[2] = v;
  px[3] = 255;
}

// A picture made pixel by pixel: `pixel(x, y, px)` writes the four bytes of
// each Cairo pixel (row 0 at the top).
template <class Pixel>
std::vector<uint8_t> PixelPng(cairo_format_t format, int w, int h, Pixel pixel) {
  cairo_surface_t* s = cairo_image_surface_create(format, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixel(x, y, data + y * stride + x * 4);
  cairo_surface_mark_dirty(s);
  return draw::SurfacePng(s);
}

// A dial's tick at angle `a`, from radius `r0` out to `r1` round (cx, cy).
void Tick(cairo_t* c, double cx, double cy, double a, double r0, double r1, double width) {
  cairo_set_line_width(c, width);
  cairo_move_to(c, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
  cairo_line_to(c, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
  cairo_stroke(c);
}

// Text centred on (x, y) in the current font and colour.
void CentredText(cairo_t* c, const char* text, double x, double y) {
  cairo_text_extents_t ext;
  cairo_text_extents(c, text, &ext);
  cairo_move_to(c, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
  cairo_show_text(c, text);
}

}  // namespace

std::vector<uint8_t> ShadowPng() {
  // The quad under the car reaches past the body by about a tenth on every
  // side: dark under the whole footprint, fading out over that margin, so the
  // car sits on the ground instead of floating over an oval.
  constexpr int kSize = 128;
  constexpr float kHalfX = 0.78f, kHalfZ = 0.86f, kRound = 0.3f;
  return PixelPng(CAIRO_FORMAT_ARGB32, kSize, kSize, [&](int x, int y, unsigned char* px) {
    float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
    // Signed distance to a rounded rectangle, negative inside.
    float qx = std::fabs(u) - (kHalfX - kRound), qz = std::fabs(v) - (kHalfZ - kRound);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qz, 0.f));
    float d = outside + std::min(std::max(qx, qz), 0.f) - kRound;
    float a = 0.62f * (1 - Smooth(-0.16f, 0.2f, d)) + 0.2f * (1 - Smooth(-0.5f, -0.1f, d));
    px[0] = px[1] = px[2] = 0;
    px[3] = static_cast<unsigned char>(std::clamp(a, 0.f, 1.f) * 255 + 0.5f);
  });
}

std::vector<uint8_t> TyrePng() {
  // Across (x): the profile from one sidewall over the tread to the other, as
  // the tyre's lathe lays its points; down (y): one tread pitch around it.
  constexpr int kW = 128, kH = 64;
  return PixelPng(CAIRO_FORMAT_RGB24, kW, kH, [&](int x, int y, unsigned char* px) {
    float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
    float side = std::min(u, 1 - u);  // 0 at the rim, 0.5 in the middle of the tread
    float g;
    if (side < 0.26f) {
      // Sidewall: a satin band with two fine rings and the raised lettering
      // band suggested by short bars.
      g = 0.5f;
      if (std::fabs(side - 0.06f) < 0.006f || std::fabs(side - 0.19f) < 0.006f) g = 0.3f;
      if (side > 0.1f && side < 0.16f && std::fmod(v * 2, 1.f) < 0.6f) g = 0.62f;
    } else {
      // Tread: blocks cut by two circumferential grooves and slanted sipes.
      g = 0.62f;
      if (side < 0.3f) g = 0.55f;  // the shoulder
      if (std::fabs(side - 0.37f) < 0.022f) g = 0.12f;
      float slant = v + (u - 0.5f) * 1.6f;
      float sipe = std::fmod(slant * 2 + 4, 1.f);
      if (side > 0.27f && sipe < 0.09f) g = 0.16f;
      if (side > 0.42f && std::fmod(v * 4 + 0.25f, 1.f) < 0.06f) g = 0.2f;
    }
    PutGrey(px, g);
  });
}

std::vector<uint8_t> LensPng(bool head) {
  // A headlamp: a silvered bowl round the bulb behind fluted glass. A tail
  // lamp: rows of prism cells that catch the light.
  constexpr int kSize = 64;
  return PixelPng(CAIRO_FORMAT_RGB24, kSize, kSize, [&](int x, int y, unsigned char* px) {
    float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
    float g;
    if (head) {
      float r = std::hypot(u, v);
      g = 0.55f + 0.4f * (1 - Smooth(0.1f, 0.95f, r));  // the bowl brightens towards the bulb
      if (r < 0.16f) g = 1;
      if (r > 0.16f && r < 0.24f) g = 0.45f;                      // the bulb's shade
      if (std::fmod(r * 5, 1.f) < 0.12f && r > 0.3f) g -= 0.18f;  // the rings of the bowl
      if (std::fmod((u + 1) * 6, 1.f) < 0.08f) g -= 0.08f;        // the glass's flutes
    } else {
      float cu = std::fmod((u + 1) * 4, 1.f), cv = std::fmod((v + 1) * 4, 1.f);
      g = 0.65f + 0.35f * (1 - std::fabs(cu - 0.5f) * 2) * (1 - std::fabs(cv - 0.5f) * 2);
      if (cu < 0.07f || cv < 0.07f) g = 0.45f;
    }
    PutGrey(px, g);
  });
}

std::vector<uint8_t> DialPng(int maxValue, int steps) {
  constexpr int kSize = 256;
  constexpr double kPi = 3.14159265358979;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 0.02, 0.02, 0.025);
  cairo_paint(c);
  double cx = kSize / 2.0, cy = kSize / 2.0, r = kSize * 0.46;
  // The needle sweeps 240 degrees from lower left to lower right.
  double a0 = kPi * 0.75, a1 = kPi * 2.25;
  cairo_select_font_face(c, "Inter", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 20);
  for (int i = 0; i <= steps * 2; ++i) {
    double a = a0 + (a1 - a0) * i / (steps * 2);
    bool major = i % 2 == 0;
    cairo_set_source_rgb(c, 0.92, 0.92, 0.92);
    Tick(c, cx, cy, a, major ? r * 0.82 : r * 0.88, r, major ? 4 : 2);
    if (major) {
      std::string text = std::to_string(maxValue * (i / 2) / steps);
      double tr = r * 0.64;
      CentredText(c, text.c_str(), cx + std::cos(a) * tr, cy + std::sin(a) * tr);
    }
  }
  cairo_destroy(c);
  return draw::SurfacePng(s);
}

std::vector<uint8_t> SmallGaugePng(const char* low, const char* high, bool redHigh) {
  constexpr int kSize = 128;
  constexpr double kPi = 3.14159265358979;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 0.02, 0.02, 0.025);
  cairo_paint(c);
  // The needle sweeps 90 degrees across the top, from upper left to upper right.
  const double cx = kSize / 2.0, cy = kSize / 2.0, r = kSize * 0.44;
  const double a0 = -kPi * 0.75, a1 = -kPi * 0.25;
  cairo_set_line_width(c, 7);
  cairo_set_source_rgb(c, 0.9, 0.18, 0.12);
  const double red0 = redHigh ? a1 - (a1 - a0) / 4 : a0, red1 = redHigh ? a1 : a0 + (a1 - a0) / 4;
  cairo_arc(c, cx, cy, r * 0.93, red0, red1);
  cairo_stroke(c);
  for (int i = 0; i <= 4; ++i) {
    const double a = a0 + (a1 - a0) * i / 4;
    const bool major = i % 2 == 0;
    cairo_set_source_rgb(c, 0.92, 0.92, 0.92);
    Tick(c, cx, cy, a, major ? r * 0.72 : r * 0.82, r, major ? 5 : 3);
  }
  cairo_select_font_face(c, "Inter", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 22);
  cairo_set_source_rgb(c, 0.92, 0.92, 0.92);
  const std::pair<const char*, double> labels[2] = {{low, a0}, {high, a1}};
  for (auto [text, a] : labels) {
    const double tr = r * 0.42;
    CentredText(c, text, cx + std::cos(a) * tr, cy + std::sin(a) * tr);
  }
  cairo_destroy(c);
  return draw::SurfacePng(s);
}

std::vector<uint8_t> GearStripPng() {
  constexpr int kW = 256, kH = 64;
  const char* cells[5] = {"1", "2", "3", "4", "5"};
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 0.02, 0.02, 0.025);
  cairo_paint(c);
  cairo_select_font_face(c, "Inter", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 30);
  cairo_set_source_rgb(c, 0.85, 0.87, 0.9);
  for (int i = 0; i < 5; ++i) CentredText(c, cells[i], (i + 0.5) * kW / 5.0, kH * 0.62);
  cairo_destroy(c);
  return draw::SurfacePng(s);
}

}  // namespace ravik::content
