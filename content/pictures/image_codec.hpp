// PNG and JPEG bytes for config.dat's pictures, and back again for tests.
//
//   std::vector<uint8_t> png = EncodePng(Image{w, h, rgba});
//   std::optional<Image> back = DecodePicture(png);     // PNG or JPEG
//
// Pixels are straight (not premultiplied) RGBA, 8 bits a channel, rows from
// the top of the picture.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ravik::content {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Deterministic: no time or text chunks, fixed compression level.
std::vector<uint8_t> EncodePng(const Image& image);
// Baseline JPEG of the colour channels (alpha is dropped), 4:2:0.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality);
std::optional<Image> DecodePicture(const std::vector<uint8_t>& bytes);

}  // namespace ravik::content
