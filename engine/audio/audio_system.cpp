/*
 * Mixes the game's sound: each mixer group with a device renders into a bus through its own OpenAL
 * loopback, the buses are summed from children to parents, and bus 0 becomes the output. Render
 * does this and has two drivers. With a sound device, SDL's callback runs it on SDL's audio
 * thread; otherwise Advance runs it from the world's frame and passes the result to Record.
 * devicesMutex_ guards the devices between threads, tapMutex_ the rings that OutputData reads.
 */
#include "engine/audio/audio_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/al_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

namespace ravik {

namespace {

constexpr int kBlockFrames = 512;
constexpr int kOutputBufferFrames = 1024;
constexpr float kMaxSilentStep = 0.5f;  // seconds mixed at most per frame in silence
constexpr int kAudioOrder = 1 << 20;    // after everything that moves sources

AudioSystem* gCurrent = nullptr;

void SdlCallback(void* user, Uint8* stream, int len) {
  // SDL counts bytes, and a stereo float frame has 8 of them: 8192 bytes are 1024 frames.
  static_cast<AudioSystem*>(user)->Render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioSystem* AudioSystem::Current() { return gCurrent; }

std::shared_ptr<detail::AlDevice> AudioSystem::OpenLoopback() {
  auto d = std::make_shared<detail::AlDevice>();
  d->device = alcLoopbackOpenDeviceSOFT(nullptr);
  // On this and the later early returns ~AlDevice closes whatever was opened so far.
  if (!d->device) return nullptr;
  if (!alcIsRenderFormatSupportedSOFT(d->device, kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return nullptr;
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, kSampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                          // Our groups are summed and clipped after OpenAL: its own limiter would pump.
                          ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  d->context = alcCreateContext(d->device, attrs);
  if (!d->context) return nullptr;
  // The two settings below belong to the current context. It stays current on this thread, so
  // callers must select the device they want afterwards.
  d->Use();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0);
  return d;
}

AudioSystem::AudioSystem(Options options) {
  gCurrent = this;
  if (auto master = OpenLoopback()) {
    ok_ = true;
    devices_.push_back(master);
  } else {
    Log::Error("audio: OpenAL's loopback mixing is not available; the game plays without sound");
  }
  // Recording takes the place of a sound device: sdlDevice_ stays 0, so Advance drives the mix in
  // step with the game's frames.
  if (!options.recordTo.empty() && ok_) {
    recordPath_ = options.recordTo;
    record_ = std::fopen(recordPath_.c_str(), "wb");
    if (!record_)
      Log::Error(Cat("audio: cannot write the mix to ", recordPath_));
    else
      WriteWavHeader();  // sizes filled in as the mix grows
    return;
  }
  if (!options.openDevice || !ok_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(Cat("audio: no sound output (", SDL_GetError(), "); playing on in silence"));
    return;
  }
  // Set before a device is opened, so the destructor shuts the subsystem down even when none
  // opens.
  sdlInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kOutputBufferFrames;
  want.callback = SdlCallback;
  want.userdata = this;
  // The last 0 allows no change of format: SDL converts if the hardware differs, and the callback
  // can count on stereo floats at kSampleRate.
  sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (sdlDevice_ == 0) {
    Log::Info(Cat("audio: no sound device opens (", SDL_GetError(), "); playing on in silence"));
    return;
  }
  Log::Info(Cat("audio: playing through ", SDL_GetCurrentAudioDriver()));
  // SDL opens devices paused. From here on Render may run on another thread, so the master device
  // had to be in place first.
  SDL_PauseAudioDevice(sdlDevice_, 0);
}

void AudioSystem::Record(const float* stereo, int frames) {
  if (!record_) return;
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * 2);
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(stereo[i], -1.f, 1.f) * 32767));
  std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), record_);
  uint64_t before = recordedFrames_;
  recordedFrames_ += static_cast<uint64_t>(frames);
  // Sizes rewritten every second of sound, so a killed run still leaves a playable file.
  if (before / kSampleRate != recordedFrames_ / kSampleRate) WriteWavHeader();
}

void AudioSystem::WriteWavHeader() {
  // A frame is 4 bytes, two channels of 2. The RIFF size counts the 44-byte header without its
  // first 8: 1000 frames give 4000 for the data and 4036 for RIFF.
  uint32_t data = static_cast<uint32_t>(recordedFrames_ * 4);
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, record_); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, record_); };
  std::fseek(record_, 0, SEEK_SET);
  std::fwrite("RIFF", 1, 4, record_);
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, record_);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(kSampleRate);
  u32(kSampleRate * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, record_);
  u32(data);
  // Back to the end, so the next block is appended after the sound already written.
  std::fseek(record_, 0, SEEK_END);
  std::fflush(record_);
}

AudioSystem::~AudioSystem() {
  if (record_) {
    WriteWavHeader();
    std::fclose(record_);
  }
  // Ends the callback, which reads devices_. This comes before the lock below, because a callback
  // waiting for that lock would keep the close from finishing.
  if (sdlDevice_) SDL_CloseAudioDevice(sdlDevice_);
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard lock(devicesMutex_);
  // Voices hold their own pointers, so a device still in use closes when the last of them goes.
  devices_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

void AudioSystem::AttachTo(World& world) {
  // The world may outlive this object; the weak pointer then no longer locks and the step does
  // nothing.
  std::weak_ptr<AudioSystem*> weak = alive_;
  world.AddSystem(
      Phase::Render,
      [weak, &world] {
        if (auto p = weak.lock()) (*p)->Advance(world.time().unscaledDeltaTime);
      },
      kAudioOrder);
}

void AudioSystem::Advance(float seconds) {
  // With a device open the callback does the mixing, and a second reader here would use up sound
  // meant for it.
  if (!ok_ || sdlDevice_) return;
  // owed_ carries the fraction of a frame to the next call: 800.7 mixes 800 and keeps 0.7. A stall
  // of 3 seconds counts as 0.5.
  owed_ += std::clamp(seconds, 0.f, kMaxSilentStep) * kSampleRate;
  int frames = static_cast<int>(owed_);
  owed_ -= frames;
  static thread_local std::vector<float> scratch;
  scratch.resize(static_cast<size_t>(kBlockFrames) * 2);
  while (frames > 0) {
    int n = std::min(frames, kBlockFrames);
    Render(scratch.data(), n);
    Record(scratch.data(), n);
    frames -= n;
  }
}

// Opens a group's device on first use. A failed open returns null and is tried again at the next
// call.
std::shared_ptr<detail::AlDevice> AudioSystem::DeviceFor(int group) {
  if (!ok_ || group < 0 || static_cast<size_t>(group) >= mixer_.groupCount()) return nullptr;
  std::lock_guard lock(devicesMutex_);
  // Groups in between stay null until asked for: asking for 3 with just the master open gives four
  // entries, with 1 and 2 empty. Render passes over those.
  if (devices_.size() <= static_cast<size_t>(group)) devices_.resize(static_cast<size_t>(group) + 1);
  auto& d = devices_[static_cast<size_t>(group)];
  if (!d) {
    d = OpenLoopback();
    if (!d) Log::Error(Cat("audio: cannot open a mixing device for group ", group));
  }
  return d;
}

// Keeps what each group sent on (its bus after processing, before the
// parent's filters touch it: the sum was made into the parent's bus).
void AudioSystem::Tap(int frames) {
  std::lock_guard lock(tapMutex_);
  taps_.resize(buses_.size());
  for (size_t g = 0; g < buses_.size(); ++g) {
    auto& ring = taps_[g];
    ring.resize(kTapFrames);
    for (int i = 0; i < frames; ++i)
      ring[(tapAt_ + static_cast<size_t>(i)) % kTapFrames] = 0.5f * (buses_[g][2 * i] + buses_[g][2 * i + 1]);
  }
  // Now the place of the oldest sample, which the next block overwrites first.
  tapAt_ = (tapAt_ + static_cast<size_t>(frames)) % kTapFrames;
}

// Gives the latest samples as mono, oldest first. A request longer than the ring has zeros at the
// front, and an unknown group gives silence.
void AudioSystem::OutputData(std::span<float> out, int group) const {
  std::fill(out.begin(), out.end(), 0.f);
  std::lock_guard lock(tapMutex_);
  if (group < 0 || static_cast<size_t>(group) >= taps_.size()) return;
  const auto& ring = taps_[static_cast<size_t>(group)];
  size_t n = std::min(out.size(), static_cast<size_t>(kTapFrames));
  size_t skip = out.size() - n;
  // Counts back from the write position: a request for 256 samples starts 256 places behind
  // tapAt_, wrapping round the ring.
  for (size_t i = 0; i < n; ++i) out[skip + i] = ring[(tapAt_ + kTapFrames - n + i) % kTapFrames];
}

void AudioSystem::Render(float* out, int frames) {
  // Cleared before the check, so the caller gets silence when mixing is not available.
  std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
  if (!ok_) return;
  std::lock_guard lock(devicesMutex_);
  while (frames > 0) {
    // 1200 frames run as blocks of 512, 512 and 176.
    int n = std::min(frames, kBlockFrames);
    size_t groups = devices_.size();
    buses_.resize(groups);
    // A group without a device still gets a zeroed bus, which can collect its children's sound.
    for (auto& b : buses_) b.assign(static_cast<size_t>(n) * 2, 0.f);
    for (size_t g = 0; g < groups; ++g)
      if (devices_[g]) alcRenderSamplesSOFT(devices_[g]->device, buses_[g].data(), n);
    // Children come after their parents, so walking back sums each group
    // into its parent before the parent is processed.
    for (size_t g = groups; g-- > 0;) {
      int parent = mixer_.Process(static_cast<int>(g), buses_[g].data(), n);
      if (parent >= 0 && static_cast<size_t>(parent) < groups)
        for (size_t i = 0; i < buses_[g].size(); ++i) buses_[static_cast<size_t>(parent)][i] += buses_[g][i];
    }
    // Summed groups can pass full scale, so the output is clipped here; the buses that Tap reads
    // next keep their unclipped values.
    for (int i = 0; i < n * 2; ++i) out[i] = std::clamp(buses_[0][static_cast<size_t>(i)], -1.f, 1.f);
    Tap(n);
    out += n * 2;
    frames -= n;
  }
}

}  // namespace ravik
