// Stickers for the body and glass (transparent PNGs, each with a thin white
// cut-line border as a printed vinyl has) and the plate background.
#include <cmath>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {

namespace {

using namespace draw;

// Each builder draws one picture on a canvas of its own and returns it with its name, and
// StickerPictures gathers them into one list. The cut-out shapes share an order of work: lay a
// path, stroke it wide in white with CutLine, then paint the colours over the inner half of that
// stroke. This leans on cairo's current path, which the preserve calls keep and a plain fill or
// stroke clears. Coordinates are pixels with y growing downwards, so later drawing covers earlier
// drawing.
constexpr int kSticker = 512;
constexpr double kMid = kSticker / 2.0;

// Strokes the current path wide in white under its fill: the vinyl's edge.
void CutLine(cairo_t* cr, double width) {
  // A stroke is centred on its path, so only half of the width shows once the shape is filled: 22
  // leaves an 11 pixel edge.
  Colour(cr, 0xffffff);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the path so that the caller can fill the same outline next.
  cairo_stroke_preserve(cr);
}

// A windscreen banner: a dark band fading at its ends with bold words.
Picture Banner(const char* name, const char* words, uint32_t accent) {
  Canvas c(1024, 192);
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 1024, 0);
  // All four stops share one colour and only the alpha changes, so the band is at full strength
  // from about x = 123 to 901 and fades out beyond.
  cairo_pattern_add_color_stop_rgba(band, 0, 0.05, 0.06, 0.08, 0);
  cairo_pattern_add_color_stop_rgba(band, 0.12, 0.05, 0.06, 0.08, 0.92);
  cairo_pattern_add_color_stop_rgba(band, 0.88, 0.05, 0.06, 0.08, 0.92);
  cairo_pattern_add_color_stop_rgba(band, 1, 0.05, 0.06, 0.08, 0);
  cairo_rectangle(c.cr, 0, 24, 1024, 144);
  cairo_set_source(c.cr, band);
  cairo_fill(c.cr);
  // The context holds its own reference to the pattern, so this gives up only the one made here.
  cairo_pattern_destroy(band);
  Colour(c.cr, accent);
  cairo_rectangle(c.cr, 180, 150, 664, 8);
  cairo_fill(c.cr);
  // Long words shrink in steps of 4 until they measure 760 or less, which is narrower than the 778
  // pixels of solid band.
  double size = 104;
  while (LabelWidth(c.cr, words, size, kBold) > 760) size -= 4;
  Colour(c.cr, 0xffffff);
  Label(c.cr, words, 512, 92, size, kBold);
  return {name, c.ToImage()};
}

Picture Nazar() {
  Canvas c(kSticker, kSticker);
  const uint32_t rings[] = {0x0a3c9e, 0xffffff, 0x5ab4f0, 0x0b0b0b};
  const double radii[] = {230, 150, 105, 52};
  cairo_arc(c.cr, kMid, kMid, 240, 0, 2 * M_PI);
  Colour(c.cr, 0xffffff);
  cairo_fill(c.cr);
  // Largest disc first, as each one covers the middle of the last; radii and rings pair up by
  // index. The white disc of 240 beneath leaves a 10 pixel edge round the 230 one.
  for (int k = 0; k < 4; ++k) {
    cairo_arc(c.cr, kMid, kMid, radii[k], 0, 2 * M_PI);
    Colour(c.cr, rings[k]);
    cairo_fill(c.cr);
  }
  cairo_arc(c.cr, kMid - 22, kMid - 22, 14, 0, 2 * M_PI);  // a glint
  Colour(c.cr, 0xffffff, 0.85);
  cairo_fill(c.cr);
  return {"sticker_nazar", c.ToImage()};
}

Picture Star() {
  Canvas c(kSticker, kSticker);
  for (int k = 0; k < 10; ++k) {
    // Ten corners 36 degrees apart, starting straight up, alternate between the tips (225) and the
    // notches (95). The centre sits 15 low because the bottom tips reach only 182 below it: the
    // star spans y = 46 to 453.
    double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 95 : 225;
    double x = kMid + r * std::cos(a), y = kMid + 15 + r * std::sin(a);
    if (k == 0)
      cairo_move_to(c.cr, x, y);
    else
      cairo_line_to(c.cr, x, y);
  }
  cairo_close_path(c.cr);
  CutLine(c.cr, 22);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, 480);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.85, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.45, 0.05);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  return {"sticker_star", c.ToImage()};
}

Picture Flame() {
  Canvas c(kSticker, kSticker);
  cairo_move_to(c.cr, 256, 30);
  cairo_curve_to(c.cr, 300, 140, 420, 190, 400, 320);
  cairo_curve_to(c.cr, 390, 420, 320, 480, 256, 482);
  cairo_curve_to(c.cr, 180, 480, 110, 420, 112, 330);
  cairo_curve_to(c.cr, 114, 250, 170, 220, 190, 150);
  cairo_curve_to(c.cr, 215, 210, 240, 230, 250, 260);
  cairo_curve_to(c.cr, 275, 190, 250, 110, 256, 30);
  cairo_close_path(c.cr);
  CutLine(c.cr, 20);
  // The inner circle sits lower than the outer one, so the palest yellow lies near the flame's
  // base.
  cairo_pattern_t* g = cairo_pattern_create_radial(256, 400, 20, 256, 330, 260);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 0.4, 1, 0.6, 0.05);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.1, 0.05);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  return {"sticker_flame", c.ToImage()};
}

Picture ChequeredFlag() {
  Canvas c(kSticker, kSticker);
  constexpr int kCells = 6;
  // Maps u and v in 0..1 to pixels, with one full sine wave across the width: (0.25, 0) gives
  // (180, 108). Outline and cells both use it, so they line up.
  auto point = [](double u, double v, double& x, double& y) {  // a flag waving in the wind
    x = 90 + u * 360;
    y = 80 + v * 250 + 28 * std::sin(u * 2 * M_PI);
  };
  double x, y;
  cairo_new_path(c.cr);
  for (int k = 0; k <= 20; ++k) {
    point(k / 20.0, 0, x, y);
    cairo_line_to(c.cr, x, y);
  }
  // The bottom edge runs backwards so that the two edges form one loop.
  for (int k = 20; k >= 0; --k) {
    point(k / 20.0, 1, x, y);
    cairo_line_to(c.cr, x, y);
  }
  cairo_close_path(c.cr);
  CutLine(c.cr, 22);
  // CutLine left the outline in place; without this it would be filled along with the first cell.
  cairo_new_path(c.cr);
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < 4; ++j) {
      double u0 = i / double(kCells), u1 = (i + 1) / double(kCells), v0 = j / 4.0, v1 = (j + 1) / 4.0;
      point(u0, v0, x, y);
      cairo_move_to(c.cr, x, y);
      // A halfway point on the top and bottom edges lets each cell bend with the wave.
      for (double u : {u0 + (u1 - u0) / 2, u1}) {
        point(u, v0, x, y);
        cairo_line_to(c.cr, x, y);
      }
      point(u1, v1, x, y);
      cairo_line_to(c.cr, x, y);
      for (double u : {u0 + (u1 - u0) / 2, u0}) {
        point(u, v1, x, y);
        cairo_line_to(c.cr, x, y);
      }
      cairo_close_path(c.cr);
      Colour(c.cr, (i + j) % 2 ? 0xffffff : 0x111111);
      cairo_fill(c.cr);
    }
  }
  Colour(c.cr, 0x111111);  // the pole
  cairo_rectangle(c.cr, 70, 60, 16, 400);
  cairo_fill(c.cr);
  return {"sticker_chequered_flag", c.ToImage()};
}

Picture Number() {
  Canvas c(kSticker, kSticker);
  cairo_arc(c.cr, kMid, kMid, 220, 0, 2 * M_PI);
  CutLine(c.cr, 24);
  Colour(c.cr, 0xffffff);
  cairo_fill(c.cr);
  cairo_arc(c.cr, kMid, kMid, 200, 0, 2 * M_PI);
  Colour(c.cr, 0x111111);
  cairo_set_line_width(c.cr, 16);
  cairo_stroke(c.cr);
  Label(c.cr, "7", kMid, kMid, 300, kBold);
  return {"sticker_number", c.ToImage()};
}

Picture SpeedMarks() {
  Canvas c(kSticker, kSticker);
  for (int k = 0; k < 3; ++k) {
    // Each bar is 70 wide at every height and they start 120 apart, leaving 50 between neighbours
    // for the white edges.
    double x = 90 + k * 120;
    cairo_move_to(c.cr, x + 80, 110);
    cairo_line_to(c.cr, x + 150, 110);
    cairo_line_to(c.cr, x + 70, 400);
    cairo_line_to(c.cr, x, 400);
    cairo_close_path(c.cr);
    CutLine(c.cr, 18);
    Colour(c.cr, k == 1 ? kAccentColour : 0x111111);
    cairo_fill(c.cr);
  }
  return {"sticker_speed_marks", c.ToImage()};
}

// A tulip: three petals on a stem with two leaves.
Picture Tulip() {
  Canvas c(kSticker, kSticker);
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 256, 460);
  cairo_curve_to(c.cr, 250, 380, 260, 320, 256, 250);
  cairo_move_to(c.cr, 256, 420);
  cairo_curve_to(c.cr, 180, 400, 140, 330, 150, 290);
  cairo_curve_to(c.cr, 200, 310, 240, 360, 256, 420);
  cairo_move_to(c.cr, 256, 400);
  cairo_curve_to(c.cr, 330, 380, 370, 320, 362, 280);
  cairo_curve_to(c.cr, 310, 300, 270, 350, 256, 400);
  Colour(c.cr, 0xffffff);
  // White 38 wide under green 14 wide leaves 12 pixels of edge on each side of the stem.
  cairo_set_line_width(c.cr, 38);
  cairo_stroke_preserve(c.cr);
  Colour(c.cr, 0x1f8a4c);
  cairo_set_line_width(c.cr, 14);
  cairo_stroke_preserve(c.cr);
  cairo_fill(c.cr);
  cairo_new_path(c.cr);
  // Drawn after the stem to hide its upper end, which stops at y = 250, above the cup's base at
  // 270.
  cairo_move_to(c.cr, 256, 270);
  cairo_curve_to(c.cr, 170, 260, 150, 160, 175, 70);
  cairo_curve_to(c.cr, 205, 120, 225, 130, 256, 150);
  cairo_curve_to(c.cr, 287, 130, 307, 120, 337, 70);
  cairo_curve_to(c.cr, 362, 160, 342, 260, 256, 270);
  cairo_close_path(c.cr);
  CutLine(c.cr, 22);
  Colour(c.cr, 0xd7263d);
  cairo_fill(c.cr);
  cairo_move_to(c.cr, 256, 260);
  cairo_curve_to(c.cr, 220, 200, 230, 110, 256, 50);
  cairo_curve_to(c.cr, 282, 110, 292, 200, 256, 260);
  Colour(c.cr, 0xff5468);
  cairo_fill(c.cr);
  return {"sticker_tulip", c.ToImage()};
}

// The plate's background: white with a black rim and a blue band at the left
// bearing the region letters (invented). The game writes the plate text over the white.
Picture Plate() {
  Canvas c(1040, 224);
  RoundedRect(c.cr, 4, 4, 1032, 216, 18);
  Colour(c.cr, 0xfbfbf8);
  cairo_fill_preserve(c.cr);
  Colour(c.cr, 0x111111);
  // The outline is inset by 4, so this stroke reaches to 0.5 from the border and is not cut off.
  cairo_set_line_width(c.cr, 7);
  cairo_stroke(c.cr);
  cairo_save(c.cr);
  RoundedRect(c.cr, 12, 12, 1016, 200, 12);
  // Rounds the band's left corners while its right side stays straight. A clip can only be
  // narrowed, so the save and restore around it bring the full canvas back.
  cairo_clip(c.cr);
  Colour(c.cr, 0x1346b4);
  cairo_rectangle(c.cr, 12, 12, 108, 200);
  cairo_fill(c.cr);
  cairo_restore(c.cr);
  Colour(c.cr, 0xffffff);
  Label(c.cr, "RV", 66, 112, 56, kBold);
  return {"plate_background", c.ToImage()};
}

}  // namespace

// Nothing is cached: every call draws all eleven pictures again.
std::vector<Picture> StickerPictures() {
  return {Banner("sticker_banner_ravik", "RAVIK", kAccentColour),
          Banner("sticker_banner_drift", "DRIFT KULÜBÜ", 0x23c4ff),
          Banner("sticker_banner_night", "GECE SÜRÜCÜSÜ", 0xd4236f),
          Nazar(),
          Star(),
          Flame(),
          ChequeredFlag(),
          Number(),
          SpeedMarks(),
          Tulip(),
          Plate()};
}

}  // namespace ravik::content
