// The engine: a four-cylinder four-stroke, modelled as exhaust pulses (two
// firings a revolution) rung through a pipe's resonances, with intake noise
// that swells at each firing and a little mechanical whine. Loops hold whole
// engine cycles at their base revs, so pitching one by rpm / baseRpm is exact.
#include <array>
#include <cmath>

#include "content/sounds/sound_set.hpp"
#include "engine/core/math.hpp"
#include "content/sounds/sounds.hpp"

namespace ravik::content {

namespace {

using namespace synth;

constexpr int kCylinders = 4;
constexpr float kFiringsPerRev = kCylinders / 2.f;
constexpr float kCrankingRpm = 250;  // starter turning the engine over
constexpr float kIdleRpm = 900;

// Base revs are chosen so that one engine cycle (two revolutions) is a whole
// number of samples: 44100 * 120 / rpm.
constexpr std::array kLoops = {
    EngineLoop{"engine_idle_loop", kIdleRpm, false}, EngineLoop{"engine_low_on_loop", 2000, true},
    EngineLoop{"engine_low_off_loop", 2000, false},  EngineLoop{"engine_mid_on_loop", 3500, true},
    EngineLoop{"engine_mid_off_loop", 3500, false},  EngineLoop{"engine_high_on_loop", 6000, true},
    EngineLoop{"engine_high_off_loop", 6000, false},
};
constexpr double kLoopSeconds = 1.2;

// A gamma-shaped pressure bump: quick rise, exponential fall.
Buffer Pulse(float tau) {
  Buffer p(Seconds(tau * 12));
  for (size_t i = 0; i < p.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate / tau;
    p[i] = t * std::exp(1 - t);
  }
  return p;
}

// Engine sound following `rpm` (one value a sample). `load` 0 is a closed
// throttle, 1 fully open. A loop wraps its pulses and filter state round.
Buffer EngineTake(const std::vector<float>& rpm, float load, uint64_t seed, bool loop) {
  const size_t n = rpm.size();
  Noise noise(seed);
  std::array<float, kCylinders> timing{}, strength{};
  for (int c = 0; c < kCylinders; ++c) {
    timing[c] = noise.Range(-0.03f, 0.03f);
    strength[c] = noise.Range(0.85f, 1.15f);
  }
  const Buffer pulse = Pulse(Lerp(0.0009f, 0.00045f, load));
  const Buffer swell = Pulse(0.004f);  // how long intake noise lasts after a firing
  Buffer body(n, 0.f), breath(n, 0.f), pops(n, 0.f);
  // Just short of one, so the first firing falls on sample 0 and a loop of
  // whole cycles ends exactly one interval before its first firing comes round.
  double firings = 1 - 1e-9;
  int cylinder = 0;
  for (size_t i = 0; i < n; ++i) {
    double rate = rpm[i] / 60.0 * kFiringsPerRev / kSampleRate;
    double before = firings;
    firings += rate;
    if (std::floor(firings) == std::floor(before)) continue;
    double interval = 1.0 / rate;
    double when = i + timing[cylinder] * interval;
    if (loop) when = std::fmod(when + n, static_cast<double>(n));
    auto at = static_cast<size_t>(std::max(0.0, when));
    float amp = strength[cylinder] * (1 + 0.06f * noise.White());
    Mix(body, pulse, at, amp, loop);
    Mix(breath, swell, at, amp, loop);
    // Closed throttle at speed burbles now and then: unburnt fuel popping in the pipe.
    if (load < 0.5f && rpm[i] > 2500 && noise.Uniform() < 0.04f) {
      Buffer pop(Seconds(0.006));
      for (float& s : pop) s = noise.White();
      FadeEnds(pop, 0.0005f, 0.004f);
      Mix(pops, pop, at + Seconds(noise.Range(0.002f, 0.01f)), 0.5f, loop);
    }
    cylinder = (cylinder + 1) % kCylinders;
  }

  Biquad dc = Biquad::HighPass(35);
  Biquad pipe1 = Biquad::Peak(110, 1.2f, 6), pipe2 = Biquad::Peak(320, 2, 5), pipe3 = Biquad::Peak(720, 2, 4 * load);
  Biquad tone = Biquad::LowPass(Lerp(1100, 3200, load), 0.8f);
  Biquad hiss = Biquad::BandPass(Lerp(900, 1500, load), 0.7f);
  Biquad crack = Biquad::BandPass(1800, 1.2f);
  Buffer white(n);
  for (float& s : white) s = noise.White();

  const float breathGain = Lerp(0.08f, 0.22f, load);
  const float drive = Lerp(1.2f, 2.2f, load);
  Buffer out(n);
  auto sample = [&](size_t i) {
    float b = tone.Run(pipe3.Run(pipe2.Run(pipe1.Run(dc.Run(body[i])))));
    float h = hiss.Run(white[i]) * breath[i] * breathGain;
    float p = crack.Run(pops[i]);
    double whineHz = rpm[i] / 60.0 * 9;
    float w = 0.015f * (rpm[i] / 6000.f) * static_cast<float>(std::sin(kTwoPi * whineHz * i / kSampleRate));
    return Saturate(0.6f * b + h + p + w, drive);
  };
  if (loop) {
    for (size_t i = 0; i < n; ++i) sample(i);  // settle the filters on the loop itself
  }
  for (size_t i = 0; i < n; ++i) out[i] = sample(i);
  RemoveDc(out);
  return out;
}

Sound Loop(const EngineLoop& l, uint64_t seed) {
  const size_t cycle = static_cast<size_t>(std::lround(kSampleRate * 120.0 / l.baseRpm));
  const size_t cycles = static_cast<size_t>(std::lround(kLoopSeconds * kSampleRate / cycle));
  std::vector<float> rpm(cycle * cycles, l.baseRpm);
  Sound s{std::string(l.name), {EngineTake(rpm, l.onLoad ? 1.f : 0.f, seed, true)}, true};
  // Closing the throttle is quieter than opening it; the player blends by throttle.
  s.peakDb = l.onLoad ? -1.5f : -7.f;
  if (l.baseRpm == kIdleRpm) s.peakDb = -4.f;
  return s;
}

// The starter motor as it turns the engine over: its whine dips each time a
// cylinder comes up on compression. `n` samples; periodic when `loop`.
Buffer StarterTake(size_t n, uint64_t seed, bool loop) {
  const double compressionHz = kCrankingRpm / 60.0 * kFiringsPerRev;
  Noise noise(seed);
  std::vector<float> hz(n);
  Buffer bump(n);
  for (size_t i = 0; i < n; ++i) {
    double c = std::fmod(i * compressionHz / kSampleRate, 1.0);
    bump[i] = static_cast<float>(std::pow(0.5 - 0.5 * std::cos(kTwoPi * c), 3));
    hz[i] = 190.f * (1 - 0.12f * bump[i]);
  }
  std::vector<double> phase = loop ? LoopPhase(hz) : std::vector<double>(n);
  if (!loop) {
    double p = 0;
    for (size_t i = 0; i < n; ++i, p += hz[i - 1] / double(kSampleRate)) phase[i] = p;
  }
  Buffer out(n);
  Biquad brush = Biquad::HighPass(2500), thump = Biquad::LowPass(140, 1.5f), air = Biquad::LowPass(6000);
  Buffer white(n);
  for (float& s : white) s = noise.White();
  auto sample = [&](size_t i) {
    double ph = kTwoPi * (phase[i] + 0.37);
    float motor = 0;
    for (int k = 1; k <= 8; ++k) motor += static_cast<float>(std::sin(ph * k)) / (k % 2 ? k : 2 * k);
    float gears = 0.12f * static_cast<float>(std::sin(ph * 9));
    float load = 1 + 0.6f * bump[i];
    float b = brush.Run(white[i]) * 0.05f;
    float puff = thump.Run(white[i] * bump[i]) * 4.f;  // each compression chugs
    return air.Run(Saturate((0.35f * motor + gears) * load + b + puff, 1.5f));
  };
  if (loop) {
    for (size_t i = 0; i < n; ++i) sample(i);
  }
  for (size_t i = 0; i < n; ++i) out[i] = sample(i);
  RemoveDc(out);
  return out;
}

Sound StarterLoop() {
  const size_t compression = static_cast<size_t>(std::lround(kSampleRate * 60 / (kCrankingRpm * kFiringsPerRev)));
  return {"starter_loop", {StarterTake(compression * 8, 31, true)}, true, -3};
}

// Cranking, the catch, a flare of revs and the settle towards idle.
Sound EngineStart() {
  constexpr double kCrank = 0.85, kFlare = 0.25, kLength = 2.4;
  const size_t n = Seconds(kLength), catchAt = Seconds(kCrank);
  Buffer starter = StarterTake(Seconds(kCrank + 0.08), 32, false);
  FadeEnds(starter, 0.01f, 0.08f);
  std::vector<float> rpm(n - catchAt);
  for (size_t i = 0; i < rpm.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    rpm[i] = t < kFlare ? static_cast<float>(300 + (1500 - 300) * t / kFlare)
                        : static_cast<float>(kIdleRpm + (1500 - kIdleRpm) * std::exp(-(t - kFlare) / 0.35));
  }
  Buffer running = EngineTake(rpm, 0.7f, 33, false);
  Buffer out(n, 0.f);
  Mix(out, starter, 0, 0.8f);
  Mix(out, running, catchAt, 1.f);
  FadeEnds(out, 0.005f, 0.5f);
  return {"engine_start", {out}, false, -1.5f};
}

}  // namespace

std::span<const EngineLoop> EngineLoops() { return kLoops; }

std::vector<Sound> EngineSounds() {
  std::vector<Sound> out;
  uint64_t seed = 11;
  for (const EngineLoop& l : kLoops) out.push_back(Loop(l, seed++));
  out.push_back(StarterLoop());
  out.push_back(EngineStart());
  return out;
}

}  // namespace ravik::content
