// A Cairo surface to draw one picture on, and the few drawing helpers the
// picture generators share. Private to content/pictures.
//
//   Canvas c(256, 256);
//   Fill(c.cr, 0x1d232b);
//   Label(c.cr, "80", 128, 128, 40, kBold);
//   Image img = c.ToImage();     // straight RGBA, ready for EncodePng
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "content/pictures/image_codec.hpp"

namespace ravik::content::draw {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Cairo keeps premultiplied BGRA words; this gives straight RGBA bytes.
  Image ToImage() const;
  cairo_t* cr;
  const int width, height;

 private:
  cairo_surface_t* surface_;
};

// 0xRRGGBB colours, as a designer writes them.
void Colour(cairo_t* cr, uint32_t rgb, double alpha = 1);
void Fill(cairo_t* cr, uint32_t rgb, double alpha = 1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

enum Weight { kRegular, kBold };
// Text centred on (x, y) in Inter, `size` pixels high (em size).
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Weight weight);
// Width of `text` at that size, for fitting.
double LabelWidth(cairo_t* cr, const std::string& text, double size, Weight weight);

}  // namespace ravik::content::draw
