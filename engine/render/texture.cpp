/*
 * Turns PNG, JPEG or raw bytes into RGBA8 pixels in memory, edits, scales and encodes them, and
 * uploads them to OpenGL on demand. Decoders and factories all end in a PlainTexture whose buffer
 * holds width * height * 4 bytes, bottom row first. Changes stay on the CPU until the dirty flag
 * is set and glHandle() is next called. The GL name is stored with the generation of its context,
 * so a name from a lost context is neither used nor deleted.
 */
#include "engine/render/texture.hpp"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/detail/gl.hpp"

namespace ravik {

namespace {
// At this limit a row is 32768 bytes and a picture 268435456, so both strides and sizes fit an
// int.
constexpr int kMaxSide = 8192;

// Texture's constructor is protected, so std::make_shared needs this type. The constructor trusts
// its caller to pass w * h * 4 bytes.
class PlainTexture : public Texture {
 public:
  PlainTexture(int w, int h, std::vector<uint8_t> px) {
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
  }
};

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. Clamping first keeps values outside 0
// to 1 from wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); }

// The header is read first, so the size limit is checked before any pixel memory is allocated.
std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, const std::string& name) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    Log::Error(Cat("texture: ", name, " is not a readable PNG: ", img.message));
    return nullptr;
  }
  if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
    Log::Error(Cat("texture: ", name, " is ", img.width, "x", img.height, " pixels; the limit is ", kMaxSide));
    // A successful begin_read leaves libpng state behind, which must be freed when finish_read is
    // not reached.
    png_image_free(&img);
    return nullptr;
  }
  // Asking for RGBA makes libpng convert grey, palette and 16-bit pictures, so the buffer takes 4
  // bytes a pixel whatever the file holds.
  img.format = PNG_FORMAT_RGBA;
  int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  // A negative stride writes the top row last: row 0 ends at the bottom.
  if (!png_image_finish_read(&img, nullptr, px.data(), -w * 4, nullptr)) {
    Log::Error(Cat("texture: ", name, " is a broken PNG: ", img.message));
    png_image_free(&img);
    return nullptr;
  }
  return std::make_shared<PlainTexture>(w, h, std::move(px));
}

std::shared_ptr<Texture> DecodeJpeg(std::span<const uint8_t> bytes, const std::string& name) {
  tjhandle tj = tjInitDecompress();
  if (!tj) return nullptr;
  int w = 0, h = 0, sub = 0, space = 0;
  auto* src = const_cast<unsigned char*>(bytes.data());
  auto len = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(tj, src, len, &w, &h, &sub, &space) != 0 || w <= 0 || h <= 0) {
    Log::Error(Cat("texture: ", name, " is not a readable JPEG: ", tjGetErrorStr2(tj)));
    tjDestroy(tj);
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    Log::Error(Cat("texture: ", name, " is ", w, "x", h, " pixels; the limit is ", kMaxSide));
    tjDestroy(tj);
    return nullptr;
  }
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  // A warning also returns non-zero, but only a fatal error drops the picture; a slightly damaged
  // file still loads with what could be decoded.
  if (tjDecompress2(tj, src, len, px.data(), w, w * 4, h, TJPF_RGBA, TJFLAG_BOTTOMUP) != 0 &&
      tjGetErrorCode(tj) == TJERR_FATAL) {
    Log::Error(Cat("texture: ", name, " is a broken JPEG: ", tjGetErrorStr2(tj)));
    tjDestroy(tj);
    return nullptr;
  }
  tjDestroy(tj);
  return std::make_shared<PlainTexture>(w, h, std::move(px));
}
}  // namespace

// The content decides, not the name: PNG bytes called "skin.jpg" decode as PNG. The length is
// tested before the bytes, so short or empty input reaches the error branch.
std::shared_ptr<Texture> Texture::FromFile(std::span<const uint8_t> bytes, const std::string& nameForLog) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  std::shared_ptr<Texture> t;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0)
    t = DecodePng(bytes, nameForLog);
  else if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
    t = DecodeJpeg(bytes, nameForLog);
  else
    Log::Error(Cat("texture: ", nameForLog, " is neither PNG nor JPEG (", bytes.size(), " bytes)"));
  if (t) t->name = nameForLog;
  return t;
}

// Sizes are clamped here, not refused: 0 by 9000 gives 1 by 8192, so the result is never null.
std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], c, 4);
  return std::make_shared<PlainTexture>(width, height, std::move(px));
}

// The byte count must match exactly, for example 16 for 2x2, because later code indexes the buffer
// from width and height alone.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error(Cat("texture: ", rgba.size(), " bytes do not make a ", width, "x", height, " RGBA picture"));
    return nullptr;
  }
  return std::make_shared<PlainTexture>(width, height, std::move(rgba));
}

// With srgb off the GPU reads the stored values unchanged, which a normal needs. The settings are
// made before the first upload, which is when they are read.
static std::shared_ptr<Texture> Plain1x1(Color c, bool srgb, const char* name) {
  auto t = Texture::Create(1, 1, c);
  t->srgb = srgb;
  t->filter = TextureFilter::Nearest;
  t->name = name;
  return t;
}
// One instance is shared by the whole program, so a holder that edits it changes it for every
// other user.
std::shared_ptr<Texture> Texture::White() {
  static auto t = Plain1x1(Color::White(), false, "white");
  return t;
}
std::shared_ptr<Texture> Texture::Black() {
  static auto t = Plain1x1(Color::Black(), false, "black");
  return t;
}
std::shared_ptr<Texture> Texture::FlatNormal() {
  // Stored as 128, 128, 255, which unpacks from 0..1 to -1..1 as almost exactly (0, 0, 1), a
  // normal pointing straight out.
  static auto t = Plain1x1(Color(0.5f, 0.5f, 1.f, 1.f), false, "flat normal");
  return t;
}

Texture::~Texture() { ReleaseGl(); }

// The name is deleted only in the context that made it. In a newer context the same number may
// belong to another texture.
void Texture::ReleaseGl() {
  if (gl_ && glGen_ == gl::Generation() && glGen_) {
    GLuint t = gl_;
    glDeleteTextures(1, &t);
  }
  gl_ = 0;
  glGen_ = 0;
}

// Coordinates outside the picture read the nearest edge pixel, whereas SetPixel ignores them.
Color Texture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::Bytes(p[0], p[1], p[2], p[3]);
}

// The dirty flag is not set here, so many pixels can be written for one upload; call Apply()
// afterwards.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

// The new content is zero, transparent black. The GL name is kept, and the next glHandle() gives
// it the new size.
void Texture::Reinitialize(int width, int height) {
  width_ = std::clamp(width, 1, kMaxSide);
  height_ = std::clamp(height, 1, kMaxSide);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  dirty_ = true;
}

// Each output pixel blends the four source pixels around its centre. Going from width 4 to 2, x =
// 0 maps to 0.5 and mixes pixels 0 and 1, and x = 1 maps to 2.5 and mixes pixels 2 and 3.
std::shared_ptr<Texture> Texture::Resized(int width, int height) const {
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
  if (pixels_.empty()) return FromPixels(width, height, std::move(out));
  // Sample at pixel centres, as a bilinear blit into a target would.
  float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
  for (int y = 0; y < height; ++y) {
    float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.f, static_cast<float>(height_ - 1));
    // At the last row y1 falls back to y0, which keeps the read inside the buffer; x1 does the
    // same for columns.
    int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, height_ - 1);
    float ty = fy - y0;
    for (int x = 0; x < width; ++x) {
      float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.f, static_cast<float>(width_ - 1));
      int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, width_ - 1);
      float tx = fx - x0;
      const uint8_t* a = &pixels_[(static_cast<size_t>(y0) * width_ + x0) * 4];
      const uint8_t* b = &pixels_[(static_cast<size_t>(y0) * width_ + x1) * 4];
      const uint8_t* c = &pixels_[(static_cast<size_t>(y1) * width_ + x0) * 4];
      const uint8_t* d = &pixels_[(static_cast<size_t>(y1) * width_ + x1) * 4];
      uint8_t* o = &out[(static_cast<size_t>(y) * width + x) * 4];
      for (int k = 0; k < 4; ++k) {
        float top = a[k] + (b[k] - a[k]) * tx, bottom = c[k] + (d[k] - c[k]) * tx;
        o[k] = static_cast<uint8_t>(top + (bottom - top) * ty + 0.5f);
      }
    }
  }
  // The clamped size and matching buffer pass the checks of FromPixels, so t is not null.
  auto t = FromPixels(width, height, std::move(out));
  t->name = name;
  t->srgb = srgb;
  t->filter = filter;
  t->wrap = wrap;
  return t;
}

// JPEG has no alpha, so that channel is lost. An empty result means there were no pixels or
// encoding failed.
std::vector<uint8_t> Texture::EncodeJPEG(int quality) const {
  if (pixels_.empty()) return {};
  tjhandle tj = tjInitCompress();
  if (!tj) return {};
  unsigned char* buf = nullptr;
  unsigned long len = 0;
  std::vector<uint8_t> out;
  if (tjCompress2(tj, pixels_.data(), width_, width_ * 4, height_, TJPF_RGBA, &buf, &len, TJSAMP_420,
                  std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP) == 0)
    out.assign(buf, buf + len);
  else
    Log::Error(Cat("texture: cannot encode ", name, " as JPEG: ", tjGetErrorStr2(tj)));
  // TurboJPEG allocated buf because it was passed in as null, so tjFree must release it, on
  // failure too.
  tjFree(buf);
  tjDestroy(tj);
  return out;
}

std::vector<uint8_t> Texture::EncodePNG() const {
  if (pixels_.empty()) return {};
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width_);
  img.height = static_cast<png_uint_32>(height_);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  const int stride = -width_ * 4;  // row 0 is the bottom
  // With a null buffer this call only reports the size needed; the second call writes the file.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, pixels_.data(), stride, nullptr)) {
    Log::Error(Cat("texture: cannot encode ", name, " as PNG: ", img.message));
    return {};
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels_.data(), stride, nullptr)) {
    Log::Error(Cat("texture: cannot encode ", name, " as PNG: ", img.message));
    return {};
  }
  out.resize(size);
  return out;
}

// Needs the GL context current, and an upload leaves this texture bound to GL_TEXTURE_2D. filter,
// wrap and srgb take effect only during an upload, so changing them later needs Apply().
uint32_t Texture::glHandle() {
  uint32_t gen = gl::Generation();
  if (!gen) return 0;
  // The GPU holds the content here, so the CPU pixels must not overwrite it, and a name from a
  // lost context yields 0.
  if (gpuOwned_) return glGen_ == gen ? gl_ : 0;
  if (gl_ && glGen_ == gen && !dirty_) return gl_;
  if (glGen_ != gen) {
    gl_ = 0;  // that context is gone, and its names with it
    glGen_ = gen;
  }
  GLuint t = gl_;
  if (!t) glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed, and a larger alignment left by other code could make GL expect
  // padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum internal = srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels_.data());
  bool mips = filter == TextureFilter::Trilinear && (width_ > 1 || height_ > 1);
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  // Without mip levels the filter must not be a mipmap one, or GL treats the texture as
  // incomplete.
  GLint minF = filter == TextureFilter::Nearest ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  GLint magF = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint wr = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wr);
  gl_ = t;
  appliedAnisotropy = 0;
  glW_ = width_;
  glH_ = height_;
  glMipmaps_ = mips;
  dirty_ = false;
  return gl_;
}

}  // namespace ravik
