/*
 * Draws on a Cairo image surface and turns the result into straight RGBA or PNG bytes. A Canvas
 * owns both the surface and the context that the free helpers draw through; ToImage then copies
 * the pixels out, so the Image outlives the Canvas. The helpers leave their colour, font and path
 * settings on the context.
 */
#include "content/pictures/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "content/pictures/surface_png.hpp"

namespace ravik::content::draw {

namespace {
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// Takes over the caller's reference to the surface, which must not be used afterwards without
// another one.
std::vector<uint8_t> SurfacePng(cairo_surface_t* surface) {
  std::vector<uint8_t> out;
  cairo_surface_write_to_png_stream(surface, Collect, &out);
  cairo_surface_destroy(surface);
  return out;
}

Canvas::Canvas(int w, int h) : width(w), height(h) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surface_);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface_);
}

Image Canvas::ToImage() const {
  // Pending drawing must reach pixel memory before it is read directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  Image img{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride, in bytes, because Cairo may pad them.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // Undoes premultiplication, rounding to nearest: c = 64 at a = 128 gives (16320 + 64) / 128
      // = 128. Zero alpha gives 0 instead of dividing by zero.
      auto straight = [a](uint32_t c) {
        return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0;
      };
      uint8_t* o = &img.rgba[(static_cast<size_t>(y) * width + x) * 4];
      o[0] = straight((p >> 16) & 0xff);
      o[1] = straight((p >> 8) & 0xff);
      o[2] = straight(p & 0xff);
      o[3] = static_cast<uint8_t>(a);
    }
  }
  return img;
}

void Colour(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

void Fill(cairo_t* cr, uint32_t rgb, double alpha) {
  Colour(cr, rgb, alpha);
  cairo_paint(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 10 by 40 box asked for radius 8 gets 5.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, the first arc would be joined by a line to any current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace {

void Face(cairo_t* cr, double size, Weight weight) {
  cairo_select_font_face(cr, "Inter", CAIRO_FONT_SLANT_NORMAL,
                         weight == kBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

// Measures the advance, which includes side spacing, not the inked width that Label centres.
double LabelWidth(cairo_t* cr, const std::string& text, double size, Weight weight) {
  Face(cr, size, weight);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Weight weight) {
  Face(cr, size, weight);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the inked box rather than the baseline. With y = 128, y_bearing = -28 and height 28,
  // the baseline lands at 142.
  cairo_move_to(cr, x - e.x_bearing - e.width / 2, y - e.y_bearing - e.height / 2);
  cairo_show_text(cr, text.c_str());
}

}  // namespace ravik::content::draw
