// Map pictures for the minimap, drawn from the same road centre lines the map
// is built from: dark ground, parks and water under the roads, each road a
// light band over a dark casing, the wide ones (ring roads, avenues) warm.
#include <algorithm>
#include <cmath>

#include "content/pictures/canvas.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr uint32_t kPark = 0x244433, kWater = 0x1d3a5a, kBlock = 0x2a323c;
constexpr uint32_t kCasing = 0x0c0f13, kRoad = 0x9aa6b2, kWideRoad = 0xe0b25a;
constexpr float kWideFrom = 14;     // metres: roads this wide or wider are the main roads
constexpr double kMinStroke = 2;    // pixels, so a lane still shows on a small picture
constexpr double kCasingExtra = 3;  // pixels of dark edge each side

struct Frame {
  const MapPictureOptions& o;
  double X(float x) const { return (x - o.worldMin.x) / o.worldSize.x * o.width; }
  double Y(float z) const { return o.height - (z - o.worldMin.y) / o.worldSize.y * o.height; }
  double Pixels(float metres) const { return metres / o.worldSize.x * o.width; }
};

// Traces a line through the points, closing it when asked or when it ends
// where it began.
void Trace(cairo_t* cr, const Frame& f, const std::vector<Vec2>& points, bool loop = false) {
  cairo_new_path(cr);
  for (size_t i = 0; i < points.size(); ++i) {
    bool closes = i + 1 == points.size() && i > 1 && points[i] == points[0];
    if (closes) break;
    if (i == 0)
      cairo_move_to(cr, f.X(points[i].x), f.Y(points[i].y));
    else
      cairo_line_to(cr, f.X(points[i].x), f.Y(points[i].y));
  }
  if (loop || (points.size() > 2 && points.back() == points.front())) cairo_close_path(cr);
}

void Areas(cairo_t* cr, const Frame& f, const std::vector<std::vector<Vec2>>& areas, uint32_t colour) {
  for (const auto& a : areas) {
    if (a.size() < 3) continue;
    Trace(cr, f, a);
    cairo_close_path(cr);
    Colour(cr, colour);
    cairo_fill(cr);
  }
}

}  // namespace

std::vector<uint8_t> DrawMapPicture(const std::vector<std::vector<Vec2>>& roads, const MapPictureOptions& options) {
  if (options.width <= 0 || options.height <= 0 || options.worldSize.x <= 0 || options.worldSize.y <= 0) return {};
  Canvas c(options.width, options.height);
  const Frame f{options};
  Fill(c.cr, options.groundColour);
  Areas(c.cr, f, options.parks, kPark);
  Areas(c.cr, f, options.water, kWater);
  Areas(c.cr, f, options.blocks, kBlock);

  auto width = [&](size_t i) { return i < options.roadWidths.size() ? options.roadWidths[i] : options.roadWidth; };
  auto loop = [&](size_t i) { return i < options.roadLoops.size() && options.roadLoops[i]; };
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  // All casings first, so crossings join cleanly; then narrow roads, then wide ones on top.
  for (size_t i = 0; i < roads.size(); ++i) {
    if (roads[i].size() < 2) continue;
    Trace(c.cr, f, roads[i], loop(i));
    cairo_set_line_width(c.cr, std::max(kMinStroke, f.Pixels(width(i))) + 2 * kCasingExtra);
    Colour(c.cr, kCasing);
    cairo_stroke(c.cr);
  }
  for (bool wide : {false, true}) {
    for (size_t i = 0; i < roads.size(); ++i) {
      if (roads[i].size() < 2 || (width(i) >= kWideFrom) != wide) continue;
      Trace(c.cr, f, roads[i], loop(i));
      cairo_set_line_width(c.cr, std::max(kMinStroke, f.Pixels(width(i))));
      Colour(c.cr, wide ? kWideRoad : kRoad);
      cairo_stroke(c.cr);
    }
  }
  // A thin frame, so the picture's edge reads as the map's edge.
  cairo_rectangle(c.cr, 1, 1, options.width - 2, options.height - 2);
  Colour(c.cr, 0x000000, 0.6);
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  return EncodePng(c.ToImage());
}

}  // namespace ravik::content
