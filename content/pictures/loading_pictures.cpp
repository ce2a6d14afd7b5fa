// The loading screen's background: a city skyline at dusk seen down a
// motorway, with the light trails of traffic. No text; the interface writes
// its own over it.
#include <cmath>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "content/pictures/pictures.hpp"
#include "engine/core/random.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr int kW = 1920, kH = 1080;
constexpr double kHorizon = kH * 0.60;
constexpr double kVanishX = kW * 0.5;

void Sky(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.03, 0.05, 0.11);
  cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.18, 0.11, 0.28);
  cairo_pattern_add_color_stop_rgb(sky, 0.85, 0.72, 0.3, 0.25);
  cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.55, 0.2);
  cairo_rectangle(cr, 0, 0, kW, kHorizon);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  cairo_pattern_t* sun = cairo_pattern_create_radial(kW * 0.62, kHorizon, 10, kW * 0.62, kHorizon, 520);
  cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.85, 0.55, 0.9);
  cairo_pattern_add_color_stop_rgba(sun, 0.2, 1, 0.55, 0.2, 0.45);
  cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.4, 0.2, 0);
  cairo_rectangle(cr, 0, 0, kW, kHorizon);
  cairo_set_source(cr, sun);
  cairo_fill(cr);
  cairo_pattern_destroy(sun);
}

// One row of buildings along the horizon; the near row has lit windows.
void Skyline(cairo_t* cr, Random& rnd, double maxHeight, uint32_t colour, bool windows) {
  double x = -20;
  while (x < kW) {
    double w = rnd.Range(40.f, 130.f), h = rnd.Range(0.25f, 1.f) * maxHeight;
    // Keep the middle lower, where the road runs into the city.
    h *= 0.55 + 0.45 * std::min(1.0, std::fabs(x + w / 2 - kVanishX) / (kW * 0.3));
    Colour(cr, colour);
    cairo_rectangle(cr, x, kHorizon - h, w, h + 1);
    cairo_fill(cr);
    if (rnd.Value() < 0.2f) {  // a mast on some roofs
      cairo_rectangle(cr, x + w / 2 - 2, kHorizon - h - 40, 4, 40);
      cairo_fill(cr);
    }
    if (windows) {
      for (double wy = kHorizon - h + 10; wy < kHorizon - 12; wy += 16) {
        for (double wx = x + 8; wx < x + w - 12; wx += 14) {
          if (rnd.Value() < 0.32f) {
            Colour(cr, rnd.Value() < 0.8f ? 0xffd27a : 0xbfe3ff, rnd.Range(0.5f, 0.95f));
            cairo_rectangle(cr, wx, wy, 6, 8);
            cairo_fill(cr);
          }
        }
      }
    }
    x += w + rnd.Range(0.f, 12.f);
  }
}

void Road(cairo_t* cr, Random& rnd) {
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, kHorizon, 0, kH);
  cairo_pattern_add_color_stop_rgb(ground, 0, 0.07, 0.06, 0.1);
  cairo_pattern_add_color_stop_rgb(ground, 1, 0.02, 0.02, 0.03);
  cairo_rectangle(cr, 0, kHorizon, kW, kH - kHorizon);
  cairo_set_source(cr, ground);
  cairo_fill(cr);
  cairo_pattern_destroy(ground);
  // Asphalt: a wedge from the vanishing point to the bottom edge.
  cairo_move_to(cr, kVanishX - 6, kHorizon);
  cairo_line_to(cr, kVanishX + 6, kHorizon);
  cairo_line_to(cr, kW * 1.1, kH);
  cairo_line_to(cr, -kW * 0.1, kH);
  cairo_close_path(cr);
  Colour(cr, 0x15161c);
  cairo_fill(cr);
  // Lane dashes, longer and wider as they come near.
  for (double lane : {-0.33, 0.0, 0.33}) {
    for (double t = 0.02; t < 1; t *= 1.35) {
      double t2 = t * 1.15;
      auto px = [&](double s) { return kVanishX + lane * (kW * 1.2) * s; };
      auto py = [&](double s) { return kHorizon + (kH - kHorizon) * s; };
      cairo_move_to(cr, px(t), py(t));
      cairo_line_to(cr, px(t2), py(t2));
      Colour(cr, 0xe8e4d8, 0.75);
      cairo_set_line_width(cr, 1 + 10 * t);
      cairo_stroke(cr);
    }
  }
  // Light trails: head lamps white on the left, tail lamps red on the right.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int k = 0; k < 14; ++k) {
    bool tail = k % 2;
    double lane = (tail ? 1 : -1) * rnd.Range(0.08f, 0.5f);
    double s0 = rnd.Range(0.05f, 0.5f), s1 = std::min(1.2, s0 + rnd.Range(0.3f, 0.9f));
    const double x0 = kVanishX + lane * kW * 1.2 * s0, y0 = kHorizon + (kH - kHorizon) * s0;
    const double x1 = kVanishX + lane * kW * 1.2 * s1, y1 = kHorizon + (kH - kHorizon) * s1;
    const double r = 1.0, g = tail ? 0.16 : 0.95, b = tail ? 0.1 : 0.82;
    for (int glow = 0; glow < 3; ++glow) {
      // Each trail fades in from the far end, as a long exposure draws it.
      double alpha = tail ? 0.12 + 0.2 * glow : 0.1 + 0.18 * glow;
      cairo_pattern_t* fade = cairo_pattern_create_linear(x0, y0, x1, y1);
      cairo_pattern_add_color_stop_rgba(fade, 0, r, g, b, 0);
      cairo_pattern_add_color_stop_rgba(fade, 0.6, r, g, b, alpha);
      cairo_pattern_add_color_stop_rgba(fade, 1, r, g, b, alpha);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
      cairo_set_source(cr, fade);
      cairo_set_line_width(cr, (2 + 6 * s1) * (3 - glow));
      cairo_stroke(cr);
      cairo_pattern_destroy(fade);
    }
    cairo_new_path(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Vignette(cairo_t* cr) {
  cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, kH * 0.4, kW / 2.0, kH / 2.0, kW * 0.7);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.65);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

}  // namespace

std::vector<Picture> LoadingPictures() {
  Canvas c(kW, kH);
  Random rnd(400);
  Sky(c.cr);
  Skyline(c.cr, rnd, 260, 0x3a2a4a, false);
  Skyline(c.cr, rnd, 200, 0x120f1a, true);
  Road(c.cr, rnd);
  Vignette(c.cr);
  return {{"loading_background", c.ToImage(), true}};
}

}  // namespace ravik::content
