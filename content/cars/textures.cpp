#include "content/cars/textures.hpp"

#include <cairo.h>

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

std::vector<uint8_t> ShadowPng() {
  constexpr int kSize = 64;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* c = cairo_create(s);
  cairo_pattern_t* p = cairo_pattern_create_radial(kSize / 2.0, kSize / 2.0, 4, kSize / 2.0, kSize / 2.0, kSize / 2.0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(c, p);
  cairo_paint(c);
  cairo_pattern_destroy(p);
  cairo_destroy(c);
  return draw::SurfacePng(s);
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
    cairo_set_line_width(c, major ? 4 : 2);
    double r0 = major ? r * 0.82 : r * 0.88;
    cairo_move_to(c, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
    cairo_line_to(c, cx + std::cos(a) * r, cy + std::sin(a) * r);
    cairo_stroke(c);
    if (major) {
      std::string text = std::to_string(maxValue * (i / 2) / steps);
      cairo_text_extents_t ext;
      cairo_text_extents(c, text.c_str(), &ext);
      double tr = r * 0.64;
      cairo_move_to(c, cx + std::cos(a) * tr - ext.width / 2 - ext.x_bearing,
                    cy + std::sin(a) * tr - ext.height / 2 - ext.y_bearing);
      cairo_show_text(c, text.c_str());
    }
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
  for (int i = 0; i < 5; ++i) {
    cairo_text_extents_t ext;
    cairo_text_extents(c, cells[i], &ext);
    double x = (i + 0.5) * kW / 5.0;
    cairo_move_to(c, x - ext.width / 2 - ext.x_bearing, kH * 0.62 - ext.height / 2 - ext.y_bearing);
    cairo_show_text(c, cells[i]);
  }
  cairo_destroy(c);
  return draw::SurfacePng(s);
}

}  // namespace ravik::content
