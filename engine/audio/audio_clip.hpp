// Sound data: 16-bit PCM, mono or stereo, decoded once from WAV bytes.
//
//   auto horn = AudioClip::FromWav(bytes, "config.dat: sounds/horn.wav");   // nullptr and a log line when broken
//   auto tone = AudioClip::FromSamples("tone", samples, 1, 44100);           // made at run time
//   source->clip = horn;
//
// Only mono clips are placed in space; a stereo clip plays as it is. A clip
// is shared by every source that plays it and lives while one holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace ravik {

namespace detail {
struct AlDevice;
}

class AudioClip {
 public:
  // PCM 16-bit little-endian WAV, mono or stereo, any rate.
  static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, const std::string& nameForLog);
  // Interleaved samples in -1..1.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                int sampleRate);
  ~AudioClip();

  std::string name;
  int channels() const { return channels_; }
  int frequency() const { return rate_; }
  size_t samples() const { return pcm_.size() / static_cast<size_t>(channels_); }             // per channel
  float length() const { return static_cast<float>(samples()) / static_cast<float>(rate_); }  // seconds
  const std::vector<int16_t>& pcm() const { return pcm_; }

  // The clip's buffer on one of the audio system's devices, made on first use.
  uint32_t BufferOn(const std::shared_ptr<detail::AlDevice>& device);

 private:
  AudioClip() = default;
  int channels_ = 1;
  int rate_ = 44100;
  std::vector<int16_t> pcm_;
  struct Buffer {
    std::weak_ptr<detail::AlDevice> device;
    uint32_t id;
  };
  std::mutex mutex_;
  std::vector<Buffer> buffers_;
};

}  // namespace ravik
