// Pictures decoded off the main thread, for the ones that arrive while a
// player looks (skins from the web or from a file).
//
//   auto job = DecodePictureAsync(std::move(bytes), {.maxSide = 4096, .fitSide = 1024}, "skin");
//   ...each frame: if (job->done()) { if (auto t = job->texture()) Use(t); else Log::Warn(job->error()); }
//
// The size is read from the file's header before anything is decoded, so a
// picture past `maxSide` costs no memory. A picture larger than `fitSide`
// is scaled down to fit it (keeping its shape). The job owns its worker;
// reading the result is for the main thread, once done() is true. The
// texture is made on the worker but uploaded by the renderer on the main
// thread at its first draw.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ravik {

class Texture;

struct PictureLimits {
  int maxSide = 4096;   // pixels a side; larger pictures are refused
  int fitSide = 0;      // > 0: larger pictures are scaled down to fit
  int jpegQuality = 0;  // > 0: the result is also encoded as JPEG, for saving
};

class PictureJob {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Valid once done(): the picture, or nullptr with error() saying why.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& error() const { return error_; }
  const std::vector<uint8_t>& jpeg() const { return jpeg_; }

 private:
  friend std::shared_ptr<PictureJob> DecodePictureAsync(std::vector<uint8_t>, PictureLimits, std::string);
  std::atomic<bool> done_{false};
  std::shared_ptr<Texture> texture_;
  std::string error_;
  std::vector<uint8_t> jpeg_;
};

// Width and height from a PNG or JPEG header; false when neither.
bool PeekPictureSize(std::span<const uint8_t> bytes, int& width, int& height);

// Decodes on a worker thread.
std::shared_ptr<PictureJob> DecodePictureAsync(std::vector<uint8_t> bytes, PictureLimits limits, std::string name);

}  // namespace ravik
