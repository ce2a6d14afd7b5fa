// Textures: pictures decoded from PNG or JPEG, or built at run time.
//
//   auto tex = Texture::FromFile(bytes, "skin.jpg");   // nullptr and a log line when broken
//   auto t = Texture::Create(256, 256);
//   t->SetPixel(3, 4, Color::White()); t->Apply();     // upload the change
//   std::vector<uint8_t> jpg = t->EncodeJPEG(75);
//
// Pixels are RGBA8, row 0 at the bottom. A texture is shared; it lives while
// a material or renderer holds it. Decoding checks sizes where bytes enter:
// pictures over 8192 pixels a side are refused with a log line.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik {

enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  // Decodes PNG or JPEG by its signature; `nameForLog` names it in errors.
  static std::shared_ptr<Texture> FromFile(std::span<const uint8_t> bytes, const std::string& nameForLog);
  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::White());
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // Plain 1x1 textures for materials without a picture.
  static std::shared_ptr<Texture> White();
  static std::shared_ptr<Texture> Black();
  static std::shared_ptr<Texture> FlatNormal();
  virtual ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  std::string name;
  TextureFilter filter = TextureFilter::Trilinear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool srgb = true;  // colour pictures; false for normal maps and masks

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& EditPixels() {
    dirty_ = true;
    return pixels_;
  }
  // Replaces size and content; the next draw uploads.
  void Reinitialize(int width, int height);
  void Apply() { dirty_ = true; }
  // Scales to a new size (bilinear), as a temporary render target would.
  std::shared_ptr<Texture> Resized(int width, int height) const;
  std::vector<uint8_t> EncodeJPEG(int quality = 75) const;
  std::vector<uint8_t> EncodePNG() const;

  // Renderer internals.
  uint32_t glHandle();  // uploads when needed; 0 without a GL context
  bool dirty() const { return dirty_; }
  int appliedAnisotropy = 0;  // the filtering degree last set on the GL texture

 protected:
  Texture() = default;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  bool dirty_ = true;
  uint32_t gl_ = 0;
  int glW_ = 0, glH_ = 0;
  uint32_t glGen_ = 0;     // context the upload belongs to
  bool gpuOwned_ = false;  // the GPU writes it (render targets): never uploaded
  bool glMipmaps_ = false;
  void ReleaseGl();
};

}  // namespace ravik
