// The interface theme: dark translucent panels, buttons in four states, one
// accent colour, slider and progress pieces, and the minimap's two icons.
// Panels and buttons are nine-slice pieces (kUiSliceBorder).
#include <cmath>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr int kPiece = 96;
constexpr double kRadius = 22;

// A rounded piece: fill, a faint light from above, and a hairline edge.
Picture Piece(const char* name, uint32_t fill, double alpha, uint32_t edge, double edgeAlpha, double edgeWidth) {
  Canvas c(kPiece, kPiece);
  const double inset = edgeWidth / 2 + 1;
  RoundedRect(c.cr, inset, inset, kPiece - 2 * inset, kPiece - 2 * inset, kRadius);
  Colour(c.cr, fill, alpha);
  cairo_fill_preserve(c.cr);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, kPiece);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.07);
  cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0);
  cairo_set_source(c.cr, sheen);
  cairo_fill_preserve(c.cr);
  cairo_pattern_destroy(sheen);
  Colour(c.cr, edge, edgeAlpha);
  cairo_set_line_width(c.cr, edgeWidth);
  cairo_stroke(c.cr);
  return {name, c.ToImage()};
}

// A long rounded bar for sliders and progress: 256 x 24, nine-slice 12 at the ends.
Picture Bar(const char* name, uint32_t fill, double alpha) {
  Canvas c(256, 24);
  RoundedRect(c.cr, 1, 4, 254, 16, 8);
  Colour(c.cr, fill, alpha);
  cairo_fill(c.cr);
  return {name, c.ToImage()};
}

Picture Knob() {
  Canvas c(64, 64);
  cairo_pattern_t* shadow = cairo_pattern_create_radial(32, 34, 18, 32, 34, 31);
  cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
  cairo_set_source(c.cr, shadow);
  cairo_paint(c.cr);
  cairo_pattern_destroy(shadow);
  cairo_arc(c.cr, 32, 32, 20, 0, 2 * M_PI);
  Colour(c.cr, 0xf4f6f8);
  cairo_fill_preserve(c.cr);
  Colour(c.cr, kAccentColour);
  cairo_set_line_width(c.cr, 4);
  cairo_stroke(c.cr);
  return {"ui_slider_knob", c.ToImage()};
}

// The player's arrow on the minimap, pointing up (north) at rest: white, so
// the map can tint it green or red.
Picture PlayerIcon() {
  Canvas c(64, 64);
  cairo_move_to(c.cr, 32, 6);
  cairo_line_to(c.cr, 54, 56);
  cairo_line_to(c.cr, 32, 44);
  cairo_line_to(c.cr, 10, 56);
  cairo_close_path(c.cr);
  Colour(c.cr, 0xffffff);
  cairo_fill_preserve(c.cr);
  Colour(c.cr, 0x000000, 0.6);
  cairo_set_line_width(c.cr, 3);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(c.cr);
  return {"map_player_icon", c.ToImage()};
}

// A mission target: a pin in the accent colour with a white dot.
Picture TargetIcon() {
  Canvas c(64, 64);
  cairo_arc(c.cr, 32, 24, 18, M_PI * 0.85, M_PI * 2.15);
  cairo_line_to(c.cr, 32, 60);
  cairo_close_path(c.cr);
  Colour(c.cr, kAccentColour);
  cairo_fill_preserve(c.cr);
  Colour(c.cr, 0x000000, 0.55);
  cairo_set_line_width(c.cr, 3);
  cairo_stroke(c.cr);
  cairo_arc(c.cr, 32, 24, 7, 0, 2 * M_PI);
  Colour(c.cr, 0xffffff);
  cairo_fill(c.cr);
  return {"map_target_icon", c.ToImage()};
}

}  // namespace

std::vector<Picture> ThemePictures() {
  return {
      Piece("ui_panel", kPanelColour, 0.82, 0xffffff, 0.10, 1.5),
      Piece("ui_button_normal", 0x2a323d, 0.92, 0xffffff, 0.12, 1.5),
      Piece("ui_button_hover", 0x36404d, 0.95, kAccentColour, 0.9, 2.5),
      Piece("ui_button_pressed", 0xc95f12, 1.0, kAccentColour, 1.0, 2.5),
      Piece("ui_button_disabled", 0x1d2228, 0.6, 0xffffff, 0.05, 1.5),
      Piece("ui_button_primary", kAccentColour, 1.0, 0xffb27a, 0.8, 1.5),
      Bar("ui_slider_track", 0xffffff, 0.18),
      Bar("ui_slider_fill", kAccentColour, 1.0),
      Bar("ui_progress_track", 0x000000, 0.45),
      Bar("ui_progress_fill", kAccentColour, 1.0),
      Knob(),
      PlayerIcon(),
      TargetIcon(),
  };
}

}  // namespace ravik::content
