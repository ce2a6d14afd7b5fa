// Small signal kit that the sound generators share: seeded noise, filters,
// envelopes and the two ways of making a loop seamless.
//
//   Buffer b(Seconds(1.5));
//   Noise noise(7);
//   Biquad hiss = Biquad::BandPass(3000, 0.7f);
//   for (float& s : b) s = hiss.Run(noise.White());
//   FadeEnds(b, 0.002f, 0.01f);
//
// Everything is mono float in -1..1 at kSampleRate until the WAV writer
// turns it into 16-bit PCM; a stereo sound is two such buffers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/random.hpp"

namespace ravik::content::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

inline size_t Seconds(double s) { return static_cast<size_t>(std::lround(s * kSampleRate)); }
inline float DbToGain(float db) { return std::pow(10.f, db / 20.f); }

// Seeded noise: the same seed gives the same sound on every build.
class Noise {
 public:
  explicit Noise(uint64_t seed) : random_(seed) {}
  float White() { return random_.Range(-1.f, 1.f); }
  float Uniform() { return random_.Value(); }
  float Range(float lo, float hi) { return random_.Range(lo, hi); }
  // Pink-ish noise (Kellet's economy filter): more weight low down, as rain
  // and wind have.
  float Pink();

 private:
  Random random_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// Direct-form I biquad (the usual cookbook shapes); frequencies in Hz.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);  // peak gain 1
  static Biquad Peak(float hz, float q, float gainDb);
  float Run(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  void Reset() { x1 = x2 = y1 = y2 = 0; }
};

// Runs a filter chain over a periodic buffer so that its end state meets its
// start: the chain first runs over the whole buffer once to settle, then
// again to write. For a loop whose input repeats, the output repeats too.
void FilterCircular(Buffer& b, const std::function<float(float)>& chain);

// Seamless loop from a longer take: `take` holds the loop plus `fade`
// samples more; that tail is blended (equal power) into the head, so the last
// sample of the result flows into its first.
Buffer CrossfadeLoop(const Buffer& take, size_t fade);

// Short fades so a one-shot starts and ends at silence without a click.
void FadeEnds(Buffer& b, float inSeconds, float outSeconds);

// Scales so the largest sample is at `peakDb` dBFS (must be below 0).
void Normalize(Buffer& b, float peakDb);
void Normalize(Buffer& left, Buffer& right, float peakDb);

// Adds `src` into `dst` from `at` on, scaled by `gain`, clipped to dst's end
// (or wrapped round when `wrap`, for loops).
void Mix(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap = false);

// Soft saturation for engine roughness and horn drive.
inline float Saturate(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

// Removes a constant offset, so loops and one-shots centre on zero.
void RemoveDc(Buffer& b);

}  // namespace ravik::content::synth

namespace ravik::content::synth {

// The nearest frequency that fits a whole number of cycles into `samples`,
// so an oscillator at it repeats exactly over a loop of that length.
inline float LoopHz(float hz, size_t samples) {
  double cycles = std::max(1.0, std::round(static_cast<double>(hz) * samples / kSampleRate));
  return static_cast<float>(cycles * kSampleRate / samples);
}

// Phase (in cycles) of an oscillator that follows `hz` sample by sample,
// nudged by at most half a cycle over the whole buffer so that it ends on a
// whole cycle and the loop closes without a step.
std::vector<double> LoopPhase(const std::vector<float>& hz);

}  // namespace ravik::content::synth

namespace ravik::content::synth {

// One decaying sine: the building block of clicks, knocks and chimes.
struct Partial {
  float hz;
  float amp;
  float decay;  // seconds to fall by e
};
// Adds the partials, struck at sample `at`, into `b` (wrapping when `wrap`).
void Strike(Buffer& b, size_t at, std::initializer_list<Partial> partials, bool wrap = false);

// A burst of filtered noise with an exponential tail, added at `at`.
void Burst(Buffer& b, size_t at, Noise& noise, Biquad filter, float amp, float decay, bool wrap = false);

}  // namespace ravik::content::synth
