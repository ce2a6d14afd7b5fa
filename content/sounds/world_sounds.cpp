// Sounds of the world around the car: footsteps on pavement, rain, wind.
#include <cmath>

#include "content/sounds/sound_set.hpp"
#include "engine/core/math.hpp"

namespace ravik::content {

namespace {

using namespace synth;

// A shoe on pavement: heel thud and scuff, then the lighter toe with a
// little grit. Each variant moves the timing and colour a little.
Sound Footstep(int variant) {
  Noise noise(80 + variant);
  Buffer b(Seconds(0.3), 0.f);
  const float toe = noise.Range(0.045f, 0.075f);
  const float colour = noise.Range(1800, 3200);
  Burst(b, 0, noise, Biquad::LowPass(noise.Range(200, 300)), 1.f, 0.015f);
  Burst(b, Seconds(0.004), noise, Biquad::BandPass(colour, 0.7f), 0.35f, 0.02f);
  Burst(b, Seconds(toe), noise, Biquad::LowPass(400), 0.5f, 0.01f);
  Burst(b, Seconds(toe + 0.003), noise, Biquad::BandPass(colour * 1.3f, 0.8f), 0.3f, 0.025f);
  for (int g = 0; g < 5; ++g) {
    Burst(b, Seconds(toe + noise.Range(0, 0.05f)), noise, Biquad::HighPass(4500), noise.Range(0.05f, 0.15f), 0.0015f);
  }
  FadeEnds(b, 0.0005f, 0.05f);
  return {"footstep_" + std::to_string(variant + 1), {b}, false, -3};
}

// Landing from a jump: both feet, heavier, with a scuff each.
Sound Landing() {
  Noise noise(90);
  Buffer b(Seconds(0.45), 0.f);
  Burst(b, 0, noise, Biquad::LowPass(180), 1.5f, 0.04f);
  Burst(b, Seconds(0.002), noise, Biquad::BandPass(2200, 0.7f), 0.4f, 0.03f);
  Burst(b, Seconds(0.028), noise, Biquad::LowPass(260), 0.8f, 0.025f);
  Burst(b, Seconds(0.03), noise, Biquad::BandPass(2800, 0.7f), 0.35f, 0.04f);
  FadeEnds(b, 0.0005f, 0.08f);
  return {"footstep_land", {b}, false, -2};
}

// Steady rain: a bed of hiss with many small drops, each channel its own.
Sound Rain() {
  const size_t fade = Seconds(0.5), n = Seconds(4.0) + fade;
  std::vector<Buffer> channels;
  for (int c = 0; c < 2; ++c) {
    Noise noise(100 + c);
    Buffer b(n);
    Biquad low = Biquad::HighPass(500), high = Biquad::LowPass(9000);
    for (float& s : b) s = 0.35f * high.Run(low.Run(noise.Pink()));
    const int drops = static_cast<int>(n * 250 / kSampleRate);
    for (int d = 0; d < drops; ++d) {
      size_t at = static_cast<size_t>(noise.Uniform() * n);
      Burst(b, at, noise, Biquad::BandPass(noise.Range(2000, 9000), 2), noise.Range(0.02f, 0.12f),
            noise.Range(0.001f, 0.004f));
    }
    for (int d = 0; d < drops / 40; ++d) {  // the odd fat drop into a puddle
      size_t at = static_cast<size_t>(noise.Uniform() * n);
      Strike(b, at, {{noise.Range(900, 2500), noise.Range(0.03f, 0.08f), 0.006f}});
    }
    channels.push_back(CrossfadeLoop(b, fade));
  }
  return {"rain_loop", channels, true, -6};
}

// Wind: a gusting band of noise, a low rumble under it and a faint whistle.
Sound Wind() {
  const size_t fade = Seconds(1.0), n = Seconds(6.0) + fade;
  std::vector<Buffer> channels;
  for (int c = 0; c < 2; ++c) {
    Noise noise(110 + c);
    float phases[3] = {noise.Range(0, kTwoPi), noise.Range(0, kTwoPi), noise.Range(0, kTwoPi)};
    Biquad band = Biquad::BandPass(400, 0.8f), rumble = Biquad::LowPass(120), whistle = Biquad::BandPass(1200, 8);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kSampleRate;
      float gust = 0.5f + 0.25f * std::sin(kTwoPi * 0.13f * t + phases[0]) +
                   0.15f * std::sin(kTwoPi * 0.31f * t + phases[1]) + 0.1f * std::sin(kTwoPi * 0.7f * t + phases[2]);
      if (i % 256 == 0) {  // the band rises with the gust; its state carries over
        Biquad next = Biquad::BandPass(250 + 450 * gust, 0.8f);
        next.x1 = band.x1, next.x2 = band.x2, next.y1 = band.y1, next.y2 = band.y2;
        band = next;
      }
      float p = noise.Pink();
      b[i] = gust * (band.Run(p) * 1.2f + 0.1f * whistle.Run(p) * gust) + 0.6f * rumble.Run(p);
    }
    channels.push_back(CrossfadeLoop(b, fade));
  }
  return {"wind_loop", channels, true, -6};
}

}  // namespace

std::vector<Sound> WorldSounds() {
  std::vector<Sound> out;
  for (int v = 0; v < 4; ++v) out.push_back(Footstep(v));
  out.push_back(Landing());
  out.push_back(Rain());
  out.push_back(Wind());
  return out;
}

}  // namespace ravik::content
