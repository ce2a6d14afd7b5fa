#include "content/places/surfaces.hpp"

#include <cairo.h>

#include <cmath>
#include <random>

#include "content/pictures/surface_png.hpp"

namespace ravik::content {
namespace {

constexpr int kSize = 256;      // pixels a side: small next to the budget, sharp at town speed
constexpr double kBase = 0.85;  // the mean grey the materials' colours were chosen for

// Draws `draw(dx, dy)` at the tile and its eight neighbours, so shapes that
// cross an edge come back in on the other side.
template <class F>
void Wrapped(F&& draw) {
  for (int dx : {-kSize, 0, kSize})
    for (int dy : {-kSize, 0, kSize}) draw(dx, dy);
}

void Grey(cairo_t* c, double v, double a = 1) { cairo_set_source_rgba(c, v, v, v, a); }

// Soft blotches of lighter and darker grey: wear, damp, variation.
void Blotches(cairo_t* c, std::mt19937& rng, int count, double radius, double spread) {
  std::uniform_real_distribution<double> pos(0, kSize), size(0.4, 1.0), tone(-spread, spread);
  for (int i = 0; i < count; ++i) {
    double x = pos(rng), y = pos(rng), r = radius * size(rng), t = tone(rng);
    Wrapped([&](int dx, int dy) {
      cairo_pattern_t* p = cairo_pattern_create_radial(x + dx, y + dy, 0, x + dx, y + dy, r);
      cairo_pattern_add_color_stop_rgba(p, 0, kBase + t, kBase + t, kBase + t, 0.5);
      cairo_pattern_add_color_stop_rgba(p, 1, kBase + t, kBase + t, kBase + t, 0);
      cairo_set_source(c, p);
      cairo_arc(c, x + dx, y + dy, r, 0, 2 * M_PI);
      cairo_fill(c);
      cairo_pattern_destroy(p);
    });
  }
}

// Fine specks: stones in the asphalt, grains of earth.
void Specks(cairo_t* c, std::mt19937& rng, int count, double maxSize, double spread) {
  std::uniform_real_distribution<double> pos(0, kSize), size(0.5, maxSize), tone(-spread, spread);
  for (int i = 0; i < count; ++i) {
    double x = pos(rng), y = pos(rng), r = size(rng);
    Grey(c, kBase + tone(rng));
    cairo_rectangle(c, x, y, r, r);
    cairo_fill(c);
  }
}

void Asphalt(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase);
  cairo_paint(c);
  Blotches(c, rng, 14, 70, 0.12);
  Specks(c, rng, 5000, 1.6, 0.22);
  // A patched repair and a couple of hairline cracks.
  std::uniform_real_distribution<double> pos(0, kSize), turn(-0.6, 0.6);
  double px = pos(rng), py = pos(rng);
  Wrapped([&](int dx, int dy) {
    Grey(c, kBase - 0.12, 0.55);
    cairo_rectangle(c, px + dx, py + dy, 70, 44);
    cairo_fill(c);
  });
  cairo_set_line_width(c, 1.1);
  for (int k = 0; k < 3; ++k) {
    double x = pos(rng), y = pos(rng), a = pos(rng) / kSize * 2 * M_PI;
    std::vector<std::pair<double, double>> pts{{x, y}};
    for (int s = 0; s < 9; ++s) {
      a += turn(rng);
      x += std::cos(a) * 9;
      y += std::sin(a) * 9;
      pts.push_back({x, y});
    }
    Wrapped([&](int dx, int dy) {
      Grey(c, kBase - 0.35, 0.7);
      cairo_move_to(c, pts[0].first + dx, pts[0].second + dy);
      for (auto& p : pts) cairo_line_to(c, p.first + dx, p.second + dy);
      cairo_stroke(c);
    });
  }
}

// Square slabs, four to the tile, each a little different, with dark joints.
void Slabs(cairo_t* c, std::mt19937& rng, int perSide) {
  std::uniform_real_distribution<double> tone(-0.07, 0.07);
  const double step = double(kSize) / perSide;
  for (int i = 0; i < perSide; ++i)
    for (int j = 0; j < perSide; ++j) {
      Grey(c, kBase + tone(rng));
      cairo_rectangle(c, i * step, j * step, step, step);
      cairo_fill(c);
    }
  Blotches(c, rng, 8, 50, 0.06);
  Specks(c, rng, 1800, 1.2, 0.1);
  Grey(c, kBase - 0.4);
  cairo_set_line_width(c, 2.5);
  for (int i = 0; i <= perSide; ++i) {
    cairo_move_to(c, i * step, 0);
    cairo_line_to(c, i * step, kSize);
    cairo_move_to(c, 0, i * step);
    cairo_line_to(c, kSize, i * step);
  }
  cairo_stroke(c);
}

void Kerb(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase + 0.05);
  cairo_paint(c);
  Blotches(c, rng, 10, 40, 0.08);
  Specks(c, rng, 2500, 1.2, 0.12);
  // A joint every half tile along the stones (v runs along the road).
  Grey(c, kBase - 0.45);
  cairo_set_line_width(c, 3);
  for (double y : {0.0, kSize * 0.5}) {
    cairo_move_to(c, 0, y);
    cairo_line_to(c, kSize, y);
  }
  cairo_stroke(c);
}

void Grass(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase);
  cairo_paint(c);
  Blotches(c, rng, 24, 60, 0.15);
  // Blades: short strokes in lighter and darker greys.
  std::uniform_real_distribution<double> pos(0, kSize), tone(-0.25, 0.2), lean(-0.35, 0.35), len(3, 7);
  cairo_set_line_width(c, 1.0);
  for (int i = 0; i < 6000; ++i) {
    double x = pos(rng), y = pos(rng), a = -M_PI / 2 + lean(rng), l = len(rng);
    Grey(c, kBase + tone(rng), 0.8);
    cairo_move_to(c, x, y);
    cairo_line_to(c, x + std::cos(a) * l, y + std::sin(a) * l);
    cairo_stroke(c);
  }
}

// Four courses of curved clay tiles, each course's joints halfway along the
// one below; the lower edge of every tile is shaded.
void RoofTiles(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase);
  cairo_paint(c);
  std::uniform_real_distribution<double> tone(-0.08, 0.08);
  constexpr int kCourses = 4, kPerCourse = 8;
  const double h = double(kSize) / kCourses, w = double(kSize) / kPerCourse;
  for (int row = 0; row < kCourses; ++row)
    for (int k = 0; k <= kPerCourse; ++k) {
      double x = k * w - (row % 2 ? w * 0.5 : 0), y = row * h;
      cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
      double t = tone(rng);
      cairo_pattern_add_color_stop_rgb(p, 0, kBase - 0.18 + t, kBase - 0.18 + t, kBase - 0.18 + t);
      cairo_pattern_add_color_stop_rgb(p, 0.45, kBase + 0.1 + t, kBase + 0.1 + t, kBase + 0.1 + t);
      cairo_pattern_add_color_stop_rgb(p, 1, kBase - 0.22 + t, kBase - 0.22 + t, kBase - 0.22 + t);
      cairo_set_source(c, p);
      cairo_rectangle(c, x, y, w, h);
      cairo_fill(c);
      cairo_pattern_destroy(p);
    }
  Grey(c, kBase - 0.45, 0.8);
  cairo_set_line_width(c, 3);
  for (int row = 1; row <= kCourses; ++row) {
    cairo_move_to(c, 0, row * h - 1.5);
    cairo_line_to(c, kSize, row * h - 1.5);
  }
  cairo_stroke(c);
}

void Earth(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase);
  cairo_paint(c);
  Blotches(c, rng, 20, 80, 0.14);
  Specks(c, rng, 7000, 2.2, 0.2);
}

// Dressed stone in courses of long and short blocks, with pale mortar.
void Stone(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase - 0.2);
  cairo_paint(c);
  std::uniform_real_distribution<double> tone(-0.08, 0.08), length(36, 80);
  constexpr int kCourses = 6;
  const double h = double(kSize) / kCourses;
  for (int row = 0; row < kCourses; ++row) {
    double x = row % 2 ? -30 : 0;
    while (x < kSize) {
      double w = std::min(length(rng), kSize - x);
      if (kSize - x - w < 20) w = kSize - x;  // no sliver at the seam
      double t = tone(rng);
      Wrapped([&](int dx, int) {
        Grey(c, kBase + t);
        cairo_rectangle(c, x + dx + 1.5, row * h + 1.5, w - 3, h - 3);
        cairo_fill(c);
      });
      x += w;
    }
  }
  Blotches(c, rng, 12, 50, 0.07);
  Specks(c, rng, 2000, 1.3, 0.1);
}

// Bark: long ridges up the trunk (v runs up), split by dark furrows.
void Bark(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase - 0.1);
  cairo_paint(c);
  std::uniform_real_distribution<double> pos(0, kSize), width(2, 6), len(30, 120), tone(-0.15, 0.1), wob(-3, 3);
  for (int i = 0; i < 260; ++i) {
    double x = pos(rng), y = pos(rng), w = width(rng), l = len(rng), t = tone(rng), bend = wob(rng);
    Wrapped([&](int dx, int dy) {
      Grey(c, kBase + t);
      cairo_set_line_width(c, w);
      cairo_move_to(c, x + dx, y + dy);
      cairo_curve_to(c, x + dx + bend, y + dy + l / 3, x + dx - bend, y + dy + 2 * l / 3, x + dx, y + dy + l);
      cairo_stroke(c);
    });
  }
  Specks(c, rng, 1500, 1.5, 0.25);
}

// A crown's leaves: overlapping small leaves in lighter and darker greys
// over shade, so a tree reads as foliage and not as a smooth ball.
void Leaves(cairo_t* c, std::mt19937& rng) {
  Grey(c, kBase - 0.4);
  cairo_paint(c);
  std::uniform_real_distribution<double> pos(0, kSize), size(4, 8), turn(0, M_PI), tone(-0.3, 0.15);
  for (int i = 0; i < 2600; ++i) {
    double x = pos(rng), y = pos(rng), r = size(rng), a = turn(rng), t = tone(rng);
    Wrapped([&](int dx, int dy) {
      if (x + dx < -10 || x + dx > kSize + 10 || y + dy < -10 || y + dy > kSize + 10) return;
      cairo_save(c);
      cairo_translate(c, x + dx, y + dy);
      cairo_rotate(c, a);
      cairo_scale(c, r, r * 0.45);
      cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(c);
      Grey(c, kBase + t);
      cairo_fill(c);
    });
  }
}

// Weathered boards side by side (u across them), with grain and nail heads.
void Planks(cairo_t* c, std::mt19937& rng) {
  constexpr int kBoards = 8;
  const double w = double(kSize) / kBoards;
  std::uniform_real_distribution<double> tone(-0.08, 0.08), pos(0, kSize), wob(-1.5, 1.5);
  for (int k = 0; k < kBoards; ++k) {
    Grey(c, kBase + tone(rng));
    cairo_rectangle(c, k * w, 0, w, kSize);
    cairo_fill(c);
    cairo_set_line_width(c, 0.8);
    for (int g = 0; g < 6; ++g) {
      double x = k * w + 3 + pos(rng) / kSize * (w - 6);
      Grey(c, kBase - 0.18, 0.6);
      cairo_move_to(c, x, 0);
      cairo_curve_to(c, x + wob(rng), kSize / 3.0, x + wob(rng), 2 * kSize / 3.0, x, kSize);
      cairo_stroke(c);
    }
    Grey(c, kBase - 0.5);
    cairo_rectangle(c, k * w, 0, 2, kSize);
    cairo_fill(c);
    for (double y : {kSize * 0.2, kSize * 0.7}) {
      cairo_arc(c, k * w + w * 0.5, y, 1.8, 0, 2 * M_PI);
      cairo_fill(c);
    }
  }
}

}  // namespace

std::vector<uint8_t> SurfacePicture(Surface kind) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  cairo_t* c = cairo_create(surf);
  std::mt19937 rng(1234u + static_cast<unsigned>(kind));  // the same picture on every build
  switch (kind) {
    case Surface::Asphalt:
      Asphalt(c, rng);
      break;
    case Surface::Pavement:
      Slabs(c, rng, 4);
      break;
    case Surface::Kerb:
      Kerb(c, rng);
      break;
    case Surface::Grass:
      Grass(c, rng);
      break;
    case Surface::Earth:
      Earth(c, rng);
      break;
    case Surface::RoofTiles:
      RoofTiles(c, rng);
      break;
    case Surface::Stone:
      Stone(c, rng);
      break;
    case Surface::Bark:
      Bark(c, rng);
      break;
    case Surface::Leaves:
      Leaves(c, rng);
      break;
    case Surface::Planks:
      Planks(c, rng);
      break;
  }
  cairo_destroy(c);
  return draw::SurfacePng(surf);
}

void SetWorldUV(Mesh& mesh, float metresPerTile) {
  for (Vertex& v : mesh.vertices) v.uv = Vec2(v.p.x, v.p.z) / metresPerTile;
}

void SetBoxUV(Mesh& mesh, float metresPerTile) {
  for (Vertex& v : mesh.vertices) {
    Vec3 n = glm::abs(v.n);
    Vec2 uv = n.y >= n.x && n.y >= n.z ? Vec2(v.p.x, v.p.z) : n.x >= n.z ? Vec2(v.p.z, v.p.y) : Vec2(v.p.x, v.p.y);
    v.uv = uv / metresPerTile;
  }
}

}  // namespace ravik::content
