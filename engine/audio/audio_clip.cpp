/*
 * Turns WAV bytes or float samples into interleaved 16-bit PCM and hands it to OpenAL. Both
 * factories check their input first and on failure log a line and return nullptr, so a clip that
 * exists has one or two channels, a rate in range and at least one whole frame. BufferOn uploads
 * the PCM once per device, when it is first needed there, and the destructor removes those
 * buffers.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/al_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace {

constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kExtensibleFormat = 0xFFFE;

// The top byte is widened before its shift, since 0x80 or more shifted by 24 would overflow a
// signed int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// A device that has gone took its buffers with it, so just those on living devices are deleted.
// This switches the calling thread's AL context.
AudioClip::~AudioClip() {
  for (auto& b : buffers_)
    if (auto d = b.device.lock()) {
      d->Use();
      alDeleteBuffers(1, &b.id);
    }
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, const std::string& nameForLog) {
  auto fail = [&](const std::string& why) {
    Log::Error(Cat("sound: ", nameForLog, ": ", why));
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  const uint8_t* fmt = nullptr;
  const uint8_t* data = nullptr;
  size_t fmtSize = 0, dataSize = 0;
  // Chunks: a four-letter id, a size, the body padded to an even length.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* id = bytes.data() + at;
    // Held in 64 bits so that a huge size field cannot wrap the sums below where size_t has 32.
    uint64_t size = U32(id + 4);
    uint64_t body = at + 8;
    if (size > bytes.size() - body) {
      // A data chunk cut short keeps what is there; anything else is broken.
      if (std::memcmp(id, "data", 4) != 0) return fail(Cat("chunk at byte ", at, " runs past the end of the file"));
      size = bytes.size() - body;
      Log::Warn(Cat("sound: ", nameForLog, ": sound data is cut short; playing what is there"));
    }
    if (std::memcmp(id, "fmt ", 4) == 0) {
      fmt = bytes.data() + body;
      fmtSize = static_cast<size_t>(size);
    } else if (std::memcmp(id, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = static_cast<size_t>(size);
    }
    // A chunk at byte 12 with size 5 has its body at 20, so the next chunk starts at 20 + 5 + 1 =
    // 26.
    at = static_cast<size_t>(body + size + (size & 1));
  }
  if (!fmt || fmtSize < 16) return fail("has no format chunk");
  if (!data) return fail("has no sound data");
  uint16_t format = U16(fmt), channels = U16(fmt + 2), bits = U16(fmt + 14);
  uint32_t rate = U32(fmt + 4);
  if (format == kExtensibleFormat && fmtSize >= 26) format = U16(fmt + 24);  // the sub-format's first two bytes
  if (format != kPcmFormat || bits != 16)
    return fail(Cat("is format ", format, " with ", bits, " bits; only 16-bit PCM is played"));
  if (channels != 1 && channels != 2) return fail(Cat("has ", channels, " channels; only mono and stereo are played"));
  if (rate < kMinRate || rate > kMaxRate) return fail(Cat("has a sample rate of ", rate));
  size_t frame = 2u * channels;
  // Rounds down to whole frames: 10 bytes of stereo sound are 2 frames of 4 bytes, and the last 2
  // bytes are dropped.
  size_t frames = dataSize / frame;
  if (frames == 0) return fail("has no samples");
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name = nameForLog;
  clip->channels_ = channels;
  clip->rate_ = static_cast<int>(rate);
  clip->pcm_.resize(frames * channels);
  for (size_t i = 0; i < clip->pcm_.size(); ++i) clip->pcm_[i] = static_cast<int16_t>(U16(data + 2 * i));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate) {
  if ((channels != 1 && channels != 2) || sampleRate < kMinRate || sampleRate > kMaxRate ||
      samples.size() < static_cast<size_t>(channels)) {
    Log::Error(Cat("sound: ", name, ": cannot make a clip of ", samples.size(), " samples, ", channels, " channels at ",
                   sampleRate, " Hz"));
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name = std::move(name);
  clip->channels_ = channels;
  clip->rate_ = sampleRate;
  // Whole frames here too: 5 stereo samples are cut to 4.
  size_t n = samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  clip->pcm_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // NaN would pass through clamp and has no defined integer value, so samples that are not
    // finite become silence.
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
    // One factor for both signs keeps full scale symmetric: -1 gives -32767, and 0.5 gives 16384.
    clip->pcm_[i] = static_cast<int16_t>(std::lround(s * 32767.f));
  }
  return clip;
}

// Returns 0 when OpenAL refuses the data; that is not remembered, so the next call tries again. A
// buffer found in the list is returned without switching contexts, so the caller must make the
// device current itself before using the id.
uint32_t AudioClip::BufferOn(const std::shared_ptr<detail::AlDevice>& device) {
  std::lock_guard lock(mutex_);
  for (auto& b : buffers_)
    if (b.device.lock() == device) return b.id;
  // Entries of closed devices are dropped here, before a new one is added.
  std::erase_if(buffers_, [](const Buffer& b) { return b.device.expired(); });
  device->Use();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm_.data(),
               static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), rate_);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error(Cat("sound: ", name, ": the sound device refused its data"));
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_.push_back({device, id});
  return id;
}

}  // namespace ravik
