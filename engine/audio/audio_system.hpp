// The sound system: OpenAL mixes each mixer group on a loopback device, we
// filter and sum the groups ourselves and hand the result to SDL's audio
// output.
//
//   AudioSystem audio;                 // opens the sound card when there is one
//   audio.AttachTo(world);             // moves sounds along with the game's frames
//   audio.mixer().AddGroup("Car");
//
//   AudioSystem::Options o;            // tests: no sound card, render by hand
//   o.openDevice = false;
//   AudioSystem quiet(o);
//   quiet.Render(samples, 4410);       // 0.1 s of interleaved stereo floats
//
// Where no output opens (no sound card, SDL_AUDIODRIVER=dummy) the game plays
// on in silence: sounds still advance with the frames and end on time. With
// SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE, SDL writes the final mix to a
// file; `Options::recordTo` writes it at the pace of the game's own clock.
// `AudioSystem::Current()` is the one the components use: the last one
// made, until it is destroyed.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace ravik {

class World;
namespace detail {
struct AlDevice;
}

class AudioSystem {
 public:
  static constexpr int kSampleRate = 44100;

  struct Options {
    bool openDevice = true;  // false: nothing is played; Render() gives the samples
    // A WAV file (16-bit stereo) to write the mix to, paced by the game's
    // frames instead of a sound card: what a player would hear, even when a
    // journey runs faster than real time. Implies no sound output.
    std::string recordTo;
  };
  AudioSystem() : AudioSystem(Options{}) {}
  explicit AudioSystem(Options options);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();

  // Each frame (render phase): without a sound output, mixes the frame's
  // worth of time into nothing so sounds advance and end on time.
  void AttachTo(World& world);
  Mixer& mixer() { return mixer_; }
  // False when OpenAL's loopback could not be set up: every source is silent.
  bool mixing() const { return ok_; }
  // True while SDL plays the mix.
  bool playing() const { return sdlDevice_ != 0; }

  // Mixes `frames` stereo frames into `out` (2 floats a frame), as the sound
  // output does. Tests and the silent mode call it.
  void Render(float* out, int frames);
  // The latest `out.size()` samples a group sent on (after its filters and
  // volume; the left and right channels averaged), oldest first, up to
  // kTapFrames. For beat detection and meters; zeros before anything played.
  static constexpr int kTapFrames = 8192;
  void OutputData(std::span<float> out, int group = 0) const;

  // The loopback device of a group, created on first use; nullptr when not mixing.
  std::shared_ptr<detail::AlDevice> DeviceFor(int group);

 private:
  void Advance(float seconds);
  void Record(const float* stereo, int frames);
  void WriteWavHeader();
  void Tap(int frames);
  std::shared_ptr<detail::AlDevice> OpenLoopback();

  Mixer mixer_{kSampleRate};
  bool ok_ = false;
  uint32_t sdlDevice_ = 0;
  bool sdlInit_ = false;
  double owed_ = 0;  // silent mode: frames of time not yet mixed
  std::FILE* record_ = nullptr;
  std::string recordPath_;
  uint64_t recordedFrames_ = 0;
  std::mutex devicesMutex_;
  std::vector<std::shared_ptr<detail::AlDevice>> devices_;  // by group index
  std::vector<std::vector<float>> buses_;
  mutable std::mutex tapMutex_;
  std::vector<std::vector<float>> taps_;  // a ring of kTapFrames per group
  size_t tapAt_ = 0;                      // where the next frame goes
  std::shared_ptr<AudioSystem*> alive_ = std::make_shared<AudioSystem*>(this);
};

}  // namespace ravik
