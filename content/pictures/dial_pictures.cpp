// The cabin's dial faces: speedometer, rev counter, fuel and heat, drawn to be
// read at a glance from the driver's seat: white figures on near black, big
// numbers on the major marks, a red band where it matters. The needle is a
// separate picture that turns over the face.
#include <array>
#include <cmath>
#include <string>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr std::array kFaces = {
    DialFace{"dial_speedometer", 0, 260, -130, 260},
    DialFace{"dial_rev_counter", 0, 8000, -120, 240},
    DialFace{"dial_fuel", 0, 100, -60, 120},
    DialFace{"dial_heat", 0, 120, -60, 120},
};

constexpr double kCentre = kDialSize / 2.0;
constexpr uint32_t kRed = 0xff3b30;

// Point at `radius` from the centre, `deg` clockwise from twelve o'clock.
void At(double deg, double radius, double& x, double& y) {
  double a = deg * M_PI / 180;
  x = kCentre + radius * std::sin(a);
  y = kCentre - radius * std::cos(a);
}

double Angle(const DialFace& f, double v) {
  return f.startDeg + (v - f.minValue) / (f.maxValue - f.minValue) * f.sweepDeg;
}

void Tick(cairo_t* cr, double deg, double outer, double length, double width, uint32_t colour) {
  double x0, y0, x1, y1;
  At(deg, outer, x0, y0);
  At(deg, outer - length, x1, y1);
  Colour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// A band along the edge, from value a to b.
void Band(cairo_t* cr, const DialFace& f, double a, double b, double radius, double width, uint32_t colour) {
  Colour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_new_path(cr);
  cairo_arc(cr, kCentre, kCentre, radius, (Angle(f, a) - 90) * M_PI / 180, (Angle(f, b) - 90) * M_PI / 180);
  cairo_stroke(cr);
}

// Bezel and face: a brushed ring round a dark face with a soft centre glow.
void Blank(cairo_t* cr) {
  cairo_pattern_t* ring = cairo_pattern_create_linear(0, 0, 0, kDialSize);
  cairo_pattern_add_color_stop_rgb(ring, 0, 0.78, 0.8, 0.83);
  cairo_pattern_add_color_stop_rgb(ring, 0.5, 0.32, 0.34, 0.37);
  cairo_pattern_add_color_stop_rgb(ring, 1, 0.62, 0.64, 0.67);
  cairo_arc(cr, kCentre, kCentre, kCentre - 2, 0, 2 * M_PI);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  cairo_pattern_t* face = cairo_pattern_create_radial(kCentre, kCentre * 0.9, 10, kCentre, kCentre, kCentre);
  cairo_pattern_add_color_stop_rgb(face, 0, 0.10, 0.12, 0.15);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.03, 0.035, 0.045);
  cairo_arc(cr, kCentre, kCentre, kCentre - 14, 0, 2 * M_PI);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
}

constexpr double kEdge = kCentre - 26;  // outer end of the marks

Picture Speedometer(const DialFace& f) {
  Canvas c(kDialSize, kDialSize);
  Blank(c.cr);
  for (int v = 0; v <= 260; v += 5) {
    bool major = v % 20 == 0, mid = v % 10 == 0;
    Tick(c.cr, Angle(f, v), kEdge, major ? 30 : mid ? 18 : 9, major ? 5 : mid ? 3 : 2, 0xffffff);
    if (v % 40 == 0) {  // every other major mark: room for big figures
      double x, y;
      At(Angle(f, v), v >= 100 ? kEdge - 76 : kEdge - 64, x, y);
      Colour(c.cr, 0xffffff);
      Label(c.cr, std::to_string(v), x, y, 38, kBold);
    }
  }
  Colour(c.cr, 0x9aa4b0);
  Label(c.cr, "km/h", kCentre, kCentre + 92, 28, kRegular);
  return {std::string(f.name), c.ToImage()};
}

Picture RevCounter(const DialFace& f) {
  Canvas c(kDialSize, kDialSize);
  Blank(c.cr);
  Band(c.cr, f, 6500, 8000, kEdge - 8, 16, kRed);
  for (int v = 0; v <= 8000; v += 250) {
    bool major = v % 1000 == 0, mid = v % 500 == 0;
    uint32_t colour = v >= 6500 ? kRed : 0xffffff;
    Tick(c.cr, Angle(f, v), kEdge, major ? 32 : mid ? 20 : 10, major ? 6 : mid ? 3.5 : 2, colour);
    if (major) {
      double x, y;
      At(Angle(f, v), kEdge - 66, x, y);
      Colour(c.cr, colour);
      Label(c.cr, std::to_string(v / 1000), x, y, 44, kBold);
    }
  }
  Colour(c.cr, 0x9aa4b0);
  Label(c.cr, "x1000 r/min", kCentre, kCentre + 96, 26, kRegular);
  return {std::string(f.name), c.ToImage()};
}

// A fuel pump: body, window, hose and nozzle.
void PumpIcon(cairo_t* cr, double x, double y, double s) {
  Colour(cr, 0xffffff);
  RoundedRect(cr, x - s * 0.5, y - s * 0.6, s * 0.65, s * 1.2, s * 0.08);
  cairo_fill(cr);
  Colour(cr, 0x0b0d10);
  cairo_rectangle(cr, x - s * 0.38, y - s * 0.45, s * 0.41, s * 0.3);
  cairo_fill(cr);
  Colour(cr, 0xffffff);
  cairo_set_line_width(cr, s * 0.1);
  cairo_move_to(cr, x + s * 0.15, y - s * 0.2);
  cairo_line_to(cr, x + s * 0.42, y - s * 0.2);
  cairo_line_to(cr, x + s * 0.42, y + s * 0.35);
  cairo_stroke(cr);
}

// A thermometer dipped in coolant: stem, bulb and two waves.
void HeatIcon(cairo_t* cr, double x, double y, double s) {
  Colour(cr, 0xffffff);
  RoundedRect(cr, x - s * 0.09, y - s * 0.65, s * 0.18, s * 0.9, s * 0.09);
  cairo_fill(cr);
  cairo_arc(cr, x, y + s * 0.3, s * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_line_width(cr, s * 0.08);
  for (double dy : {0.55, 0.72}) {
    cairo_move_to(cr, x - s * 0.6, y + s * dy);
    for (int k = 0; k < 4; ++k) cairo_rel_curve_to(cr, s * 0.1, -s * 0.1, s * 0.2, -s * 0.1, s * 0.3, 0);
    cairo_stroke(cr);
  }
}

// Fuel and heat: a short arc with big end letters and a red band at the bad end.
Picture SmallGauge(const DialFace& f, const char* low, const char* high, bool redAtTop) {
  Canvas c(kDialSize, kDialSize);
  Blank(c.cr);
  const double span = f.maxValue - f.minValue;
  if (redAtTop) {
    Band(c.cr, f, f.maxValue - span * 0.15, f.maxValue, kEdge - 8, 16, kRed);
  } else {
    Band(c.cr, f, f.minValue, f.minValue + span * 0.12, kEdge - 8, 16, kRed);
  }
  for (int k = 0; k <= 8; ++k) {
    double v = f.minValue + span * k / 8;
    bool major = k % 4 == 0;
    Tick(c.cr, Angle(f, v), kEdge, major ? 36 : k % 2 == 0 ? 24 : 14, major ? 7 : 4, 0xffffff);
  }
  double x, y;
  Colour(c.cr, redAtTop ? 0x6ec3ff : kRed);
  At(Angle(f, f.minValue), kEdge - 72, x, y);
  Label(c.cr, low, x, y, 56, kBold);
  Colour(c.cr, redAtTop ? kRed : 0xffffff);
  At(Angle(f, f.maxValue), kEdge - 72, x, y);
  Label(c.cr, high, x, y, 56, kBold);
  if (redAtTop) {
    HeatIcon(c.cr, kCentre, kCentre + 80, 90);
  } else {
    Colour(c.cr, 0xffffff);
    At(Angle(f, (f.minValue + f.maxValue) / 2), kEdge - 68, x, y);
    Label(c.cr, "1/2", x, y, 34, kBold);
    PumpIcon(c.cr, kCentre, kCentre + 80, 90);
  }
  return {std::string(f.name), c.ToImage()};
}

// The needle, pointing up from its pivot: a tapered blade in the accent
// colour, a short tail and a dark cap.
Picture Needle() {
  Canvas c(kNeedleWidth, kNeedleHeight);
  const double px = kNeedleWidth / 2.0, py = kNeedleHeight - kNeedlePivot;
  cairo_move_to(c.cr, px - 2, 6);
  cairo_line_to(c.cr, px + 2, 6);
  cairo_line_to(c.cr, px + 7, py);
  cairo_line_to(c.cr, px + 5, py + 34);
  cairo_line_to(c.cr, px - 5, py + 34);
  cairo_line_to(c.cr, px - 7, py);
  cairo_close_path(c.cr);
  Colour(c.cr, kAccentColour);
  cairo_fill_preserve(c.cr);
  Colour(c.cr, 0x000000, 0.5);
  cairo_set_line_width(c.cr, 1.5);
  cairo_stroke(c.cr);
  cairo_arc(c.cr, px, py, 18, 0, 2 * M_PI);
  Colour(c.cr, 0x1a1e24);
  cairo_fill_preserve(c.cr);
  Colour(c.cr, 0x6b7480);
  cairo_set_line_width(c.cr, 2.5);
  cairo_stroke(c.cr);
  return {"dial_needle", c.ToImage()};
}

}  // namespace

std::span<const DialFace> DialFaces() { return kFaces; }

std::vector<Picture> DialPictures() {
  return {Speedometer(kFaces[0]), RevCounter(kFaces[1]), SmallGauge(kFaces[2], "E", "F", false),
          SmallGauge(kFaces[3], "C", "H", true), Needle()};
}

}  // namespace ravik::content
