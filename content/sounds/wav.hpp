// 16-bit PCM WAV, the one sound format of config.dat.
//
//   std::vector<uint8_t> bytes = EncodeWav({left, right});
//   std::optional<Wav> w = DecodeWav(bytes);   // empty when not such a file
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ravik::content {

// Channels of float samples in -1..1, all the same length; values beyond
// that range are clipped.
std::vector<uint8_t> EncodeWav(const std::vector<std::vector<float>>& channels, int sampleRate = 44100);

struct Wav {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};
// Reads a PCM 16-bit RIFF/WAVE file; anything else gives nothing.
std::optional<Wav> DecodeWav(const std::vector<uint8_t>& bytes);

}  // namespace ravik::content
