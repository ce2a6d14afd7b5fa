/*
 * Converts between RGBA pixels and compressed bytes held in memory, using libpng and TurboJPEG.
 * Encoding reports failure as an empty vector, decoding as an empty optional. The decoder picks
 * its library from the leading bytes, and both routes produce tightly packed rows of four bytes a
 * pixel.
 */
#include "content/pictures/image_codec.hpp"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>

namespace ravik::content {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but passing null would make libpng use its default, which expects
// a FILE.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so a failed write drops the partial output.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
  tjhandle tj = tjInitCompress();
  unsigned char* data = nullptr;
  unsigned long size = 0;
  // With data null, TurboJPEG allocates the buffer itself, so it is copied out before tjFree.
  // Pitch 0 means rows of width * 4 bytes.
  int ok = tjCompress2(tj, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &data, &size, TJSAMP_420,
                       quality, TJFLAG_ACCURATEDCT);
  std::vector<uint8_t> out;
  if (ok == 0) out.assign(data, data + size);
  tjFree(data);
  tjDestroy(tj);
  return out;
}

std::optional<Image> DecodePicture(const std::vector<uint8_t>& bytes) {
  Image img;
  if (bytes.size() > 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&p, bytes.data(), bytes.size())) return {};
    // Must be set before PNG_IMAGE_SIZE, which depends on the format: 256 x 256 in RGBA needs
    // 262144 bytes.
    p.format = PNG_FORMAT_RGBA;
    img.width = static_cast<int>(p.width);
    img.height = static_cast<int>(p.height);
    img.rgba.resize(PNG_IMAGE_SIZE(p));
    if (!png_image_finish_read(&p, nullptr, img.rgba.data(), 0, nullptr)) return {};
    return img;
  }
  // JPEG data opens with the marker ff d8.
  if (bytes.size() > 3 && bytes[0] == 0xff && bytes[1] == 0xd8) {
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    std::optional<Image> result;
    if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &w, &h, &sub, &space) == 0) {
      img.width = w;
      img.height = h;
      img.rgba.resize(static_cast<size_t>(w) * h * 4);
      // JPEG has no alpha, so TurboJPEG fills that channel with 255. The result stays empty unless
      // both header and pixels decode.
      if (tjDecompress2(tj, bytes.data(), bytes.size(), img.rgba.data(), w, 0, h, TJPF_RGBA, 0) == 0) result = img;
    }
    tjDestroy(tj);
    return result;
  }
  return {};
}

}  // namespace ravik::content
