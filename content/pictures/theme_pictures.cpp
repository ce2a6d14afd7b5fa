// The interface theme: dark translucent panels, buttons in four states, one
// accent colour, slider and progress pieces, the minimap's icons and frame,
// and the stage's light pieces.
// Panels and buttons are nine-slice pieces (kUiSliceBorder).
#include <cmath>

#include "content/pictures/canvas.hpp"
#include "content/pictures/picture_set.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {

namespace {

using namespace draw;

constexpr int kPiece = 96;
constexpr double kPanelRadius = 22, kControlRadius = 14;  // as the interface rounds them

// A rounded piece: fill, a faint light from above, and a hairline edge.
Picture Piece(const char* name, uint32_t fill, double alpha, uint32_t edge, double edgeAlpha, double edgeWidth,
              double radius = kControlRadius) {
  Canvas c(kPiece, kPiece);
  const double inset = edgeWidth / 2 + 1;
  RoundedRect(c.cr, inset, inset, kPiece - 2 * inset, kPiece - 2 * inset, radius);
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

// The small minimap's backdrop and the bezel laid over it (both nine-slice
// kUiSliceBorder), so the map reads as a window in the corner.
Picture NavigatorBackground() {
  Canvas c(kPiece, kPiece);
  RoundedRect(c.cr, 1, 1, kPiece - 2, kPiece - 2, 18);
  Colour(c.cr, 0x0d1116, 0.9);
  cairo_fill(c.cr);
  return {"map_navigator_background", c.ToImage()};
}

Picture NavigatorFrame() {
  Canvas c(kPiece, kPiece);
  RoundedRect(c.cr, 3, 3, kPiece - 6, kPiece - 6, 18);
  Colour(c.cr, 0x000000, 0.55);
  cairo_set_line_width(c.cr, 6);
  cairo_stroke_preserve(c.cr);
  Colour(c.cr, kAccentColour, 0.9);
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  // A soft shade just inside the edge, as if the map sat under glass.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 24);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.35);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
  RoundedRect(c.cr, 6, 6, kPiece - 12, 24, 14);
  cairo_set_source(c.cr, shade);
  cairo_fill(c.cr);
  cairo_pattern_destroy(shade);
  return {"map_navigator_frame", c.ToImage()};
}

// Stage pieces, white so the stage tints them: a light bar that fills from
// the bottom, a round flare and a beam of light.
Picture StageBar() {
  Canvas c(64, 256);
  RoundedRect(c.cr, 8, 4, 48, 248, 10);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 256, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.55);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  return {"stage_light_bar", c.ToImage()};
}

Picture StageFlare() {
  Canvas c(256, 256);
  cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.15, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.2);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(c.cr, g);
  cairo_paint(c.cr);
  cairo_pattern_destroy(g);
  return {"stage_flare", c.ToImage()};
}

Picture StageBeam() {
  Canvas c(128, 512);
  cairo_move_to(c.cr, 56, 0);
  cairo_line_to(c.cr, 72, 0);
  cairo_line_to(c.cr, 128, 512);
  cairo_line_to(c.cr, 0, 512);
  cairo_close_path(c.cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 512);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  return {"stage_beam", c.ToImage()};
}

}  // namespace

std::vector<Picture> ThemePictures() {
  return {
      Piece("ui_panel", kPanelColour, 0.80, 0xffffff, 0.10, 1.5, kPanelRadius),
      Piece("ui_button_normal", 0x292d36, 0.92, 0xffffff, 0.12, 1.5),
      Piece("ui_button_hover", 0x36404d, 0.95, kAccentColour, 0.9, 2.5),
      Piece("ui_button_pressed", 0xc9731a, 1.0, kAccentColour, 1.0, 2.5),
      Piece("ui_button_disabled", 0x1d2228, 0.6, 0xffffff, 0.05, 1.5),
      Piece("ui_button_primary", kAccentColour, 1.0, 0xffc27a, 0.8, 1.5),
      Bar("ui_slider_track", 0xffffff, 0.18),
      Bar("ui_slider_fill", kAccentColour, 1.0),
      Bar("ui_progress_track", 0x000000, 0.45),
      Bar("ui_progress_fill", kAccentColour, 1.0),
      Knob(),
      PlayerIcon(),
      TargetIcon(),
      NavigatorBackground(),
      NavigatorFrame(),
      StageBar(),
      StageFlare(),
      StageBeam(),
  };
}

}  // namespace ravik::content
