/*
 * Converts between float channels and the bytes of a 16-bit PCM WAV. Encoding writes a fixed
 * 44-byte header and then interleaved samples; decoding walks the chunks, needs a format chunk
 * before the data and returns at the first data chunk.
 */
#include "content/sounds/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace ravik::content {

namespace {

// Low byte first, whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

uint32_t Get(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<std::vector<float>>& channels, int sampleRate) {
  const uint32_t count = channels.empty() ? 0 : static_cast<uint32_t>(channels[0].size());
  const uint32_t n = static_cast<uint32_t>(channels.size());
  const uint32_t dataBytes = count * n * 2;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // 36 is what follows this field before the samples: 4 for the WAVE tag, 24 for the format chunk
  // and 8 for the data header.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, n);
  Put32(out, sampleRate);
  Put32(out, sampleRate * n * 2);
  Put16(out, n * 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (uint32_t i = 0; i < count; ++i) {
    for (const auto& c : channels) {
      float s = std::clamp(c[i], -1.f, 1.f);
      // Scaling by 32767 keeps +1 inside int16_t, so -1 becomes -32767.
      auto v = static_cast<int16_t>(std::lround(s * 32767.f));
      Put16(out, static_cast<uint16_t>(v));
    }
  }
  return out;
}

std::optional<Wav> DecodeWav(const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return {};
  Wav w;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = Get(b, at + 4, 4);
    size_t body = at + 8;
    // Comparing with the bytes left avoids adding an untested size to an offset; the loop
    // condition keeps the subtraction from wrapping.
    if (size > b.size() - body) return {};
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (Get(b, body, 2) != 1) return {};
      w.channels = static_cast<int>(Get(b, body + 2, 2));
      w.sampleRate = static_cast<int>(Get(b, body + 4, 4));
      w.bitsPerSample = static_cast<int>(Get(b, body + 14, 2));
      haveFormat = w.bitsPerSample == 16 && w.channels > 0;
      if (!haveFormat) return {};
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!haveFormat || size % (2 * w.channels) != 0) return {};
      w.samples.resize(size / 2);
      for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(Get(b, body + 2 * i, 2));
      return w;
    }
    // Chunks are padded to an even length: a 5-byte body starting at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  return {};
}

}  // namespace ravik::content
