// Cairo's own PNG of a surface, for the generators that draw their textures
// with Cairo directly (plates, dials, facades).
//
//   cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 256, 64);
//   ... draw ...
//   std::vector<uint8_t> png = draw::SurfacePng(s);  // and the surface is gone
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace ravik::content::draw {

// The PNG bytes of the surface, which is destroyed.
std::vector<uint8_t> SurfacePng(cairo_surface_t* surface);

}  // namespace ravik::content::draw
