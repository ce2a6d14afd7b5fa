/*
 * Decides when the sound of a mixer group jumps in energy. Each `Update` copies the group's latest
 * samples from the audio system and hands them to `Feed`, which measures the whole signal and
 * three filtered bands. Each of the four energies is compared with the mean of its own history
 * before joining it, so a sound that stays loud raises its own bar and stops counting as a hit.
 */
#include "engine/audio/beat_detector.hpp"

#include <cmath>
#include <numeric>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"

namespace ravik {

namespace {

constexpr int kWindow = 1024;  // samples analysed each time (23 ms)
constexpr int kWarm = 512;     // samples the filters run before they are measured
constexpr int kHistory = 43;   // windows in the running average (about a second)

// A second-order filter (the usual cookbook forms), run over a block from rest.
struct Biquad {
  float b0, b1, b2, a1, a2;
  // Only the first letter of `kind` matters: 'l' is low-pass, 'h' high-pass, anything else
  // band-pass. Dividing by a0 at the end lets `Energy` leave that term out.
  static Biquad Make(const char* kind, float hz, float q, int rate) {
    float w = 2 * 3.14159265f * hz / float(rate);
    float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    Biquad f{};
    if (kind[0] == 'l') {
      f = {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, -2 * cw, 1 - alpha};
    } else if (kind[0] == 'h') {
      f = {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, -2 * cw, 1 - alpha};
    } else {
      f = {alpha, 0, -alpha, -2 * cw, 1 - alpha};
    }
    f.b0 /= a0, f.b1 /= a0, f.b2 /= a0, f.a1 /= a0, f.a2 /= a0;
    return f;
  }
  // Mean square of the filtered block after `skip` samples.
  float Energy(std::span<const float> x, size_t skip) const {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double sum = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      float y = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x[i], y2 = y1, y1 = y;
      if (i >= skip) sum += double(y) * y;
    }
    return x.size() > skip ? float(sum / double(x.size() - skip)) : 0;
  }
};

}  // namespace

void AudioBeatDetector::Feed(std::span<const float> mono, int rate, double now) {
  if (mono.empty()) return;
  // Only the last kWindow samples are measured: 1536 samples give a skip of 512, which just
  // settles the filters. A block of 1024 or fewer is measured from its first sample.
  size_t skip = mono.size() > size_t(kWindow) ? mono.size() - size_t(kWindow) : 0;
  float energies[4];
  double all = 0;
  for (size_t i = skip; i < mono.size(); ++i) all += double(mono[i]) * mono[i];
  energies[0] = float(all / double(mono.size() - skip));
  energies[1] = Biquad::Make("low", 150, 0.7f, rate).Energy(mono, skip);
  energies[2] = Biquad::Make("band", 900, 0.6f, rate).Energy(mono, skip);
  energies[3] = Biquad::Make("high", 6000, 0.7f, rate).Energy(mono, skip);
  const BeatEvent kinds[4] = {BeatEvent::Energy, BeatEvent::Kick, BeatEvent::Snare, BeatEvent::HiHat};
  for (int b = 0; b < 4; ++b) {
    Band& band = bands_[size_t(b)];
    float e = energies[b];
    float avg = band.history.empty()
                    ? 0
                    : std::accumulate(band.history.begin(), band.history.end(), 0.f) / float(band.history.size());
    // Needs 10 stored windows (43 / 4) before the average is trusted. With an average of 0.01 and
    // a threshold of 1.6, the energy must exceed 0.016.
    bool hit = band.history.size() >= size_t(kHistory / 4) && e > minEnergy && e > threshold * avg &&
               now - band.lastHit >= holdSeconds;
    if (band.history.size() < size_t(kHistory))
      band.history.push_back(e);
    else
      band.history[band.at] = e;
    // Advances while the history is still filling too, so it is back at 0, the oldest entry, when
    // overwriting begins.
    band.at = (band.at + 1) % size_t(kHistory);
    if (hit) {
      band.lastHit = now;
      if (callBackFunction) callBackFunction(kinds[b]);
    }
  }
}

void AudioBeatDetector::Update() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  int g = audio->mixer().GroupIndex(group);
  if (g < 0) return;
  window_.resize(size_t(kWindow + kWarm));
  audio->OutputData(window_, g);
  Feed(window_, AudioSystem::kSampleRate, world().time().unscaledTime);
}

}  // namespace ravik
