/*
 * Checks a picture's size from its header bytes, then decodes, shrinks and optionally re-encodes
 * it on a detached thread. A refused picture gets a job that is already finished, with its error
 * set and no thread started. The worker fills the job's plain fields first and sets `done_` last,
 * so they may be read only after done() has returned true.
 */
#include "engine/services/picture_job.hpp"

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/core/text.hpp"
#include "engine/render/texture.hpp"

namespace ravik {
namespace {

uint32_t Be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

bool PeekPictureSize(std::span<const uint8_t> b, int& w, int& h) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
    uint32_t pw = Be32(b.data() + 16), ph = Be32(b.data() + 20);
    // Keeps both values within a signed int; a side above 1073741824 is refused before the casts
    // below.
    if (pw > 1u << 30 || ph > 1u << 30) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
  }
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
  // Walk the JPEG's segments to its frame header.
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return false;
    uint8_t m = b[i + 1];
    if (m == 0xff) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (m == 0xd8 || (m >= 0xd0 && m <= 0xd7) || m == 0x01) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker. At i = 2 with len = 16, the next
    // marker is at 2 + 2 + 16 = 20.
    uint16_t len = Be16(&b[i + 2]);
    if (len < 2 || i + 2 + len > b.size()) return false;
    // C4, C8 and CC lie in the frame range but are not frame headers, so they are skipped by
    // length like other segments.
    bool frame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
    if (frame) {
      // Seven bytes cover the length, the precision byte, height and width, so the reads up to b[i
      // + 8] stay inside the checked segment.
      if (len < 7) return false;
      h = Be16(&b[i + 5]);
      w = Be16(&b[i + 7]);
      return true;
    }
    if (m == 0xda || m == 0xd9) return false;  // scan data before any frame header
    i += 2 + len;
  }
  return false;
}

std::shared_ptr<PictureJob> DecodePictureAsync(std::vector<uint8_t> bytes, PictureLimits limits, std::string name) {
  auto job = std::make_shared<PictureJob>();
  int w = 0, h = 0;
  if (!PeekPictureSize(bytes, w, h)) {
    job->error_ = "not a PNG or JPEG picture";
  } else if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
    job->error_ = Cat("the picture is ", w, "x", h, " pixels; at most ", limits.maxSide, " a side");
  }
  if (!job->error_.empty()) {
    job->done_.store(true, std::memory_order_release);
    return job;
  }
  // The lambda's copy of `job` keeps it alive even if the caller drops its own before decoding
  // ends.
  std::thread([job, bytes = std::move(bytes), limits, name = std::move(name)] {
    auto t = Texture::FromFile(bytes, name);
    if (!t) {
      job->error_ = "the picture could not be decoded";
    } else {
      int side = std::max(t->width(), t->height());
      if (limits.fitSide > 0 && side > limits.fitSide) {
        // One factor for both sides keeps the shape: 2048x1000 with fitSide 1024 gives k = 0.5 and
        // 1024x500. The floor of 1 matters for thin pictures, where 4096x1 would round to a height
        // of 0.
        float k = static_cast<float>(limits.fitSide) / side;
        t = t->Resized(std::max(1, static_cast<int>(t->width() * k + 0.5f)),
                       std::max(1, static_cast<int>(t->height() * k + 0.5f)));
      }
      t->name = name;
      if (limits.jpegQuality > 0) job->jpeg_ = t->EncodeJPEG(limits.jpegQuality);
      job->texture_ = std::move(t);
    }
    // Release pairs with the acquire in done(), making the fields written above visible to the
    // reading thread.
    job->done_.store(true, std::memory_order_release);
  }).detach();
  return job;
}

}  // namespace ravik
