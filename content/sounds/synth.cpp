/*
 * Designs filters, edits sample buffers and adds decaying sounds to them. Strike and Burst render
 * each sound into a temporary buffer, fade it and pass it to Mix, which adds it at an offset and
 * either cuts or wraps what runs past the end. CrossfadeLoop, FilterCircular and LoopPhase close a
 * loop's seam by blending, by settling the filters and by adjusting the pitch.
 */
#include "content/sounds/synth.hpp"

#include <algorithm>

namespace ravik::content::synth {

float Noise::Pink() {
  float w = White();
  // The three running sums leak at different rates: the 0.99765 one forgets slowly and carries the
  // lowest frequencies, the 0.57 one forgets within a few samples. They persist between calls.
  b0_ = 0.99765f * b0_ + w * 0.0990460f;
  b1_ = 0.96300f * b1_ + w * 0.2965164f;
  b2_ = 0.57000f * b2_ + w * 1.0526913f;
  return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

namespace {

// Cookbook coefficients, normalised by a0.
Biquad Make(float b0, float b1, float b2, float a0, float a1, float a2) {
  Biquad f;
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
  return f;
}

struct Angles {
  float cosw, alpha;
};

// The clamp keeps w below pi (at most 21609 Hz at 44100), so sin(w) and, for positive q, alpha
// stay positive and a0 cannot reach zero.
Angles At(float hz, float q) {
  float w = kTwoPi * std::clamp(hz, 10.f, kSampleRate * 0.49f) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
  auto [c, a] = At(hz, q);
  return Make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::HighPass(float hz, float q) {
  auto [c, a] = At(hz, q);
  return Make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::BandPass(float hz, float q) {
  auto [c, a] = At(hz, q);
  return Make(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::Peak(float hz, float q, float gainDb) {
  auto [c, a] = At(hz, q);
  // Dividing by 40 gives the square root of the wanted gain, because g enters both numerator and
  // denominator. For 6 dB g is about 1.41, and the gain at the centre is g * g, about 2.
  float g = std::pow(10.f, gainDb / 40.f);
  return Make(1 + a * g, -2 * c, 1 - a * g, 1 + a / g, -2 * c, 1 - a / g);
}

void FilterCircular(Buffer& b, const std::function<float(float)>& chain) {
  for (float s : b) chain(s);
  for (float& s : b) s = chain(s);
}

Buffer CrossfadeLoop(const Buffer& take, size_t fade) {
  // The result is `fade` samples shorter than the take. `fade` may be at most half the take, since
  // the blend writes the first `fade` samples of the result.
  size_t n = take.size() - fade;
  Buffer out(take.begin(), take.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < fade; ++i) {
    float t = (i + 0.5f) / fade;
    float in = std::sin(t * kPi / 2), outW = std::cos(t * kPi / 2);
    out[i] = take[i] * in + take[n + i] * outW;
  }
  return out;
}

void FadeEnds(Buffer& b, float inSeconds, float outSeconds) {
  size_t in = std::min(b.size(), Seconds(inSeconds));
  size_t out = std::min(b.size(), Seconds(outSeconds));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

void Normalize(Buffer& b, float peakDb) {
  Buffer none;
  Normalize(b, none, peakDb);
}

void Normalize(Buffer& left, Buffer& right, float peakDb) {
  float peak = 0;
  for (float s : left) peak = std::max(peak, std::fabs(s));
  for (float s : right) peak = std::max(peak, std::fabs(s));
  // Silence or empty buffers stop here, before the division. Both channels share one gain, which
  // keeps the stereo balance.
  if (peak <= 0) return;
  float k = DbToGain(peakDb) / peak;
  for (float& s : left) s *= k;
  for (float& s : right) s *= k;
}

void Mix(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap) {
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = at + i;
    if (j >= dst.size()) {
      if (!wrap || dst.empty()) return;
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

void RemoveDc(Buffer& b) {
  if (b.empty()) return;
  double sum = 0;
  for (float s : b) sum += s;
  float mean = static_cast<float>(sum / b.size());
  for (float& s : b) s -= mean;
}

}  // namespace ravik::content::synth

namespace ravik::content::synth {

std::vector<double> LoopPhase(const std::vector<float>& hz) {
  std::vector<double> phase(hz.size());
  double total = 0;
  for (float f : hz) total += static_cast<double>(f) / kSampleRate;
  // Scales the frequencies so that the total is a whole number of cycles: a total of 2.6 becomes 3
  // with k about 1.154.
  double k = total > 0 ? std::max(1.0, std::round(total)) / total : 1.0;
  double p = 0;
  for (size_t i = 0; i < hz.size(); ++i) {
    phase[i] = p;
    p += k * hz[i] / kSampleRate;
  }
  return phase;
}

}  // namespace ravik::content::synth

namespace ravik::content::synth {

void Strike(Buffer& b, size_t at, std::initializer_list<Partial> partials, bool wrap) {
  for (const Partial& p : partials) {
    // After seven decay times the level is e^-7, about 0.0009, so cutting the ring there is hardly
    // audible.
    Buffer ring(Seconds(p.decay * 7));
    for (size_t i = 0; i < ring.size(); ++i) {
      float t = static_cast<float>(i) / kSampleRate;
      ring[i] = p.amp * std::exp(-t / p.decay) * std::sin(kTwoPi * p.hz * t);
    }
    FadeEnds(ring, 0.0003f, 0.f);
    Mix(b, ring, at, 1.f, wrap);
  }
}

// `filter` is a copy, so the caller's filter state is untouched, while `noise` is shared and moves
// on, giving each burst different samples.
void Burst(Buffer& b, size_t at, Noise& noise, Biquad filter, float amp, float decay, bool wrap) {
  Buffer burst(Seconds(decay * 7));
  for (size_t i = 0; i < burst.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    burst[i] = filter.Run(noise.White()) * amp * std::exp(-t / decay);
  }
  FadeEnds(burst, 0.0005f, decay);
  Mix(b, burst, at, 1.f, wrap);
}

}  // namespace ravik::content::synth
