// Body skins: pictures laid over the body paint in the car's one texture
// layout (SkinLayout). The game multiplies them by the body colour, so white
// shows the paint as it is and the graphics sit on top of it. Each skin is
// drawn per region, the design measured from the car's front, so the two
// sides mirror each other while their text still reads from outside.
#include <cmath>
#include <string>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "content/pictures/pictures.hpp"
#include "engine/core/random.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr double kSize = kSkinSize;

// One region of the layout in pixels; `frontRight` when the car's front is at
// its right edge (the right side, seen from outside).
struct Region {
  double x, y, w, h;
  bool frontRight;
  // Pixel x at `along` (0 front .. 1 rear) of the car.
  double X(double along) const { return frontRight ? x + w * (1 - along) : x + w * along; }
  double Y(double down) const { return y + h * down; }
};

// v runs up from the picture's bottom, pixel rows down from its top.
Region From(UvRect r, bool frontRight = false) {
  return {r.u0 * kSize, (1 - r.v1) * kSize, (r.u1 - r.u0) * kSize, (r.v1 - r.v0) * kSize, frontRight};
}
const Region kLeft = From(SkinLayout::kLeftSide), kRight = From(SkinLayout::kRightSide, true);
const Region kSides[2] = {kLeft, kRight};
// The whole top band (bonnet, roof, boot), front at the left; Y(0), the band's top, is the car's right edge.
const Region kTop = From(SkinLayout::kTop);

void Clip(cairo_t* cr, const Region& g) {
  cairo_reset_clip(cr);
  cairo_rectangle(cr, g.x, g.y, g.w, g.h);
  cairo_clip(cr);
}

// A band along the car at `down` .. `down + height` of a region.
void Band(cairo_t* cr, const Region& g, double down, double height, uint32_t colour) {
  Colour(cr, colour);
  cairo_rectangle(cr, g.x, g.Y(down), g.w, g.h * height);
  cairo_fill(cr);
}

// Squares alternating in two colours along a band, `rows` high.
void Chequers(cairo_t* cr, const Region& g, double down, double height, int rows, uint32_t a, uint32_t b) {
  double cell = g.h * height / rows;
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k * cell < g.w; ++k) {
      Colour(cr, (r + k) % 2 ? a : b);
      cairo_rectangle(cr, g.x + k * cell, g.Y(down) + r * cell, cell + 0.5, cell + 0.5);
      cairo_fill(cr);
    }
  }
}

Picture Start(const char* name, uint32_t base, void (*design)(cairo_t*)) {
  Canvas c(kSkinSize, kSkinSize);
  Fill(c.cr, base);
  design(c.cr);
  cairo_reset_clip(c.cr);
  return {name, c.ToImage(), true};
}

void Racing(cairo_t* cr) {
  Clip(cr, kTop);
  Band(cr, kTop, 0.30, 0.14, 0x1b1d21);
  Band(cr, kTop, 0.56, 0.14, 0x1b1d21);
  for (const Region& g : kSides) {
    Clip(cr, g);
    Band(cr, g, 0.62, 0.08, 0x1b1d21);
    Band(cr, g, 0.73, 0.03, 0x1b1d21);
    // A number roundel on the front door.
    double x = g.X(0.42), y = g.Y(0.36), r = g.h * 0.27;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Colour(cr, 0xffffff);
    cairo_fill_preserve(cr);
    Colour(cr, 0x1b1d21);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    Label(cr, "27", x, y, r * 1.15, kBold);
  }
}

// One flame tongue from the front edge, `length` along and centred at `down`:
// a wide root that narrows and curls to its tip.
void Tongue(cairo_t* cr, const Region& g, double down, double width, double length, double curl) {
  auto M = [&](double along, double d) { cairo_move_to(cr, g.X(along), g.Y(d)); };
  auto C = [&](double a1, double d1, double a2, double d2, double a3, double d3) {
    cairo_curve_to(cr, g.X(a1), g.Y(d1), g.X(a2), g.Y(d2), g.X(a3), g.Y(d3));
  };
  const double w = width, L = length;
  M(0, down - w / 2);
  C(L * 0.3, down - w * 0.75, L * 0.6, down + curl - w * 0.1, L, down + curl * 2 - w * 0.3);
  C(L * 0.55, down + curl + w * 0.35, L * 0.25, down + w * 0.55, 0, down + w / 2);
  cairo_close_path(cr);
}

void FlamesOn(cairo_t* cr, const Region& g, double reach, uint64_t seed) {
  Random rnd(seed);
  cairo_pattern_t* heat = cairo_pattern_create_linear(g.X(0), 0, g.X(reach), 0);
  cairo_pattern_add_color_stop_rgb(heat, 0, 1.0, 0.95, 0.45);
  cairo_pattern_add_color_stop_rgb(heat, 0.35, 1.0, 0.62, 0.08);
  cairo_pattern_add_color_stop_rgb(heat, 0.8, 0.85, 0.12, 0.05);
  for (int k = 0; k < 6; ++k) {  // each tongue over the last, outlined, so they read apart
    double down = 0.15 + k * 0.14 + rnd.Range(-0.03f, 0.03f);
    Tongue(cr, g, down, 0.3, reach * rnd.Range(0.6f, 1.f), rnd.Range(-0.1f, -0.04f));
    cairo_set_source(cr, heat);
    cairo_fill_preserve(cr);
    Colour(cr, 0x5a0c05);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  cairo_pattern_destroy(heat);
}

void Flames(cairo_t* cr) {
  for (int s = 0; s < 2; ++s) {
    Clip(cr, kSides[s]);
    FlamesOn(cr, kSides[s], 0.6, 200 + s);
  }
  Region bonnet = From(SkinLayout::kBonnet);
  Clip(cr, bonnet);
  FlamesOn(cr, bonnet, 0.95, 203);
}

void Camo(cairo_t* cr) {
  Random rnd(210);
  const uint32_t tones[] = {0x9aa0a6, 0x5d646b, 0x2f3439, 0xd6d9dc};
  cairo_reset_clip(cr);
  for (int layer = 0; layer < 4; ++layer) {
    for (int k = 0; k < 110; ++k) {
      double x = rnd.Range(0.f, static_cast<float>(kSize)), y = rnd.Range(0.f, static_cast<float>(kSize));
      double r = rnd.Range(25.f, 70.f);
      cairo_new_path(cr);
      for (int p = 0; p < 9; ++p) {  // a lumpy blob
        double a = p * 2 * M_PI / 9, rr = r * rnd.Range(0.6f, 1.3f);
        if (p == 0)
          cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else
          cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
      }
      cairo_close_path(cr);
      Colour(cr, tones[layer]);
      cairo_fill(cr);
    }
  }
}

void Checker(cairo_t* cr) {
  for (const Region& g : kSides) {
    Clip(cr, g);
    Chequers(cr, g, 0.62, 0.22, 2, 0x111111, 0xffffff);
  }
  Clip(cr, kTop);
  Chequers(cr, kTop, 0.40, 0.20, 3, 0x111111, 0xffffff);
}

void Police(cairo_t* cr) {
  for (const Region& g : kSides) {
    Clip(cr, g);
    Band(cr, g, 0.42, 0.36, 0x0f3d91);
    Chequers(cr, g, 0.78, 0.12, 2, 0x0f3d91, 0x8fd1ff);
    Colour(cr, 0xffffff);
    Label(cr, "POLİS", g.X(0.45), g.Y(0.6), g.h * 0.28, kBold);
  }
  Clip(cr, kTop);
  Region roof = From(SkinLayout::kRoof);
  Colour(cr, 0x0f3d91);
  Label(cr, "04", roof.x + roof.w / 2, roof.y + roof.h / 2, roof.h * 0.55, kBold);
  Band(cr, kTop, 0.0, 0.08, 0x0f3d91);
  Band(cr, kTop, 0.92, 0.08, 0x0f3d91);
}

void Taxi(cairo_t* cr) {
  for (const Region& g : kSides) {
    Clip(cr, g);
    Chequers(cr, g, 0.18, 0.14, 2, 0x111111, 0xffffff);
    Colour(cr, 0x111111);
    Label(cr, "TAKSİ", g.X(0.4), g.Y(0.58), g.h * 0.24, kBold);
  }
  Clip(cr, kTop);
  Chequers(cr, kTop, 0.0, 0.07, 1, 0x111111, 0xffffff);
  Chequers(cr, kTop, 0.93, 0.07, 1, 0x111111, 0xffffff);
}

void Shards(cairo_t* cr) {
  Random rnd(220);
  const uint32_t tones[] = {0x00a6a6, 0x0b2b3a, 0xd4236f, 0x16d9c4, 0x2d1b4e};
  cairo_reset_clip(cr);
  for (int k = 0; k < 160; ++k) {
    double x = rnd.Range(-50.f, static_cast<float>(kSize) + 50), y = rnd.Range(-50.f, static_cast<float>(kSize) + 50);
    double s = rnd.Range(40.f, 160.f);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * rnd.Range(0.3f, 1.2f), y + s * rnd.Range(-0.4f, 0.4f));
    cairo_line_to(cr, x + s * rnd.Range(-0.4f, 0.6f), y + s * rnd.Range(0.5f, 1.2f));
    cairo_close_path(cr);
    Colour(cr, tones[k % 5], rnd.Range(0.55f, 0.95f));
    cairo_fill(cr);
  }
}

}  // namespace

std::vector<Picture> SkinPictures() {
  return {
      Start("body_skin_default", 0xffffff, [](cairo_t*) {}),
      Start("body_skin_racing", 0xffffff, Racing),
      Start("body_skin_flames", 0xffffff, Flames),
      Start("body_skin_camo", 0xb9bec3, Camo),
      Start("body_skin_checker", 0xffffff, Checker),
      Start("body_skin_police", 0xffffff, Police),
      Start("body_skin_taxi", 0xffc20e, Taxi),
      Start("body_skin_shards", 0x123040, Shards),
  };
}

}  // namespace ravik::content
