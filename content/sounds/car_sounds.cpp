// The car's other voices: horns, the indicator relay, the belt chime and
// click, the gear lever, the window motor, the bus's air brake, the police
// siren, tyre squeal, impacts and the exhaust's backfire.
#include <cmath>

#include "content/sounds/sound_set.hpp"
#include "engine/core/math.hpp"

namespace ravik::content {

namespace {

using namespace synth;

// Runs `chain` over a loop so its filter state closes the loop (see FilterCircular).
template <class Chain>
void Circular(Buffer& b, Chain&& chain) {
  FilterCircular(b, std::function<float(float)>(std::forward<Chain>(chain)));
}

// A sum of harmonics of a periodic phase (in cycles); amp(k) weights harmonic k.
// Voices of one sound start at different phases so their edges do not all
// line up on one sample.
template <class Amp>
float Harmonics(double phase, int count, Amp&& amp) {
  float s = 0;
  for (int k = 1; k <= count; ++k) s += amp(k) * static_cast<float>(std::sin(kTwoPi * phase * k));
  return s;
}

// Car horn: two diaphragm horns a third apart, buzzy, through a small
// trumpet's resonance. Holds a whole number of cycles of both, so it loops.
Sound CarHorn() {
  const size_t n = Seconds(0.5);
  const float lo = LoopHz(420, n), hi = LoopHz(500, n);
  Buffer b(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    auto weight = [](int k) { return 1.f / std::pow(static_cast<float>(k), 0.8f); };
    b[i] = Saturate(0.25f * (Harmonics(lo * t + 0.3, 10, weight) + Harmonics(hi * t + 0.7, 9, weight)), 2.f);
  }
  Biquad f1 = Biquad::Peak(2400, 2, 6), f2 = Biquad::Peak(3500, 3, 4), top = Biquad::LowPass(6500);
  Circular(b, [&](float x) { return top.Run(f2.Run(f1.Run(x))); });
  RemoveDc(b);
  return {"horn_car_loop", {b}, true, -1.5f};
}

// Lorry air horn: three brassy tones in a chord with the hiss of the air.
Sound LorryHorn() {
  const size_t n = Seconds(1.0);
  const float tones[] = {LoopHz(165, n), LoopHz(208, n), LoopHz(247, n)};
  Noise noise(41);
  Buffer b(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float s = 0;
    double offset = 0.17;
    for (float hz : tones) s += Harmonics(hz * t + (offset += 0.29), 24, [](int k) { return 1.f / k; });
    b[i] = Saturate(0.18f * s, 1.8f) + 0.03f * noise.White();
  }
  Biquad f1 = Biquad::Peak(800, 1.5f, 6), f2 = Biquad::Peak(1600, 2, 4), top = Biquad::LowPass(5000);
  Circular(b, [&](float x) { return top.Run(f2.Run(f1.Run(x))); });
  RemoveDc(b);
  return {"horn_lorry_loop", {b}, true, -1.5f};
}

// The flasher relay: "tick" as it closes, a lower "tock" as it opens.
Sound Relay(const char* name, float scale, uint64_t seed) {
  Buffer b(Seconds(0.07), 0.f);
  Noise noise(seed);
  Strike(b, 0, {{2900 * scale, 0.6f, 0.006f}, {1250 * scale, 0.5f, 0.01f}, {5400 * scale, 0.3f, 0.003f}});
  Burst(b, 0, noise, Biquad::HighPass(3000), 0.5f, 0.0015f);
  FadeEnds(b, 0.0002f, 0.01f);
  return {name, {b}, false, -6};
}

// Belt warning: one soft chime a second, its tail wrapped into the next.
Sound BeltChime() {
  const size_t n = Seconds(1.0);
  Buffer b(n, 0.f);
  Strike(b, 0, {{1175, 1, 0.25f}, {2350, 0.3f, 0.12f}, {3537, 0.12f, 0.07f}}, true);
  // Soften the strike: a chime, not a bell.
  Biquad soft = Biquad::LowPass(5000);
  Circular(b, [&](float x) { return soft.Run(x); });
  return {"belt_chime_loop", {b}, true, -6};
}

// Buckle latching: a metal snap and a plastic knock.
Sound BeltClick() {
  Buffer b(Seconds(0.16), 0.f);
  Noise noise(43);
  Burst(b, 0, noise, Biquad::BandPass(3500, 3), 1.f, 0.001f);
  Strike(b, 0, {{2200, 0.5f, 0.015f}, {4700, 0.2f, 0.006f}});
  Strike(b, Seconds(0.03), {{800, 0.6f, 0.02f}, {1900, 0.2f, 0.01f}});
  FadeEnds(b, 0.0002f, 0.02f);
  return {"belt_click", {b}, false, -3};
}

// Gear lever through its gate: a low clunk with a click and some friction.
Sound GearClick() {
  Buffer b(Seconds(0.2), 0.f);
  Noise noise(44);
  Burst(b, 0, noise, Biquad::LowPass(900), 0.4f, 0.012f);
  Strike(b, Seconds(0.012), {{180, 0.9f, 0.03f}, {1600, 0.35f, 0.01f}, {3100, 0.2f, 0.005f}});
  FadeEnds(b, 0.002f, 0.03f);
  return {"gear_click", {b}, false, -3};
}

// Window motor inside the door: a buzzing motor and gear whine, muffled.
Sound WindowMotor() {
  const size_t n = Seconds(1.0);
  const float motor = LoopHz(115, n), whine = LoopHz(850, n), ripple = LoopHz(23, n);
  Noise noise(45);
  Buffer b(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float buzz = Harmonics(motor * t, 14, [](int k) { return k % 2 ? 1.f / k : 0.5f / k; });
    float w = 0.15f * static_cast<float>(std::sin(kTwoPi * whine * t));
    float grind = 0.25f * noise.White() * (0.6f + 0.4f * static_cast<float>(std::sin(kTwoPi * ripple * t)));
    b[i] = 0.5f * buzz + w + grind;
  }
  Biquad body = Biquad::Peak(400, 1, 5), muffle = Biquad::LowPass(3500), dc = Biquad::HighPass(60);
  Circular(b, [&](float x) { return dc.Run(muffle.Run(body.Run(x))); });
  return {"window_motor_loop", {b}, true, -4};
}

// The bus's brakes letting air out: a valve knock, then a falling hiss.
Sound AirBrake(int variant) {
  const float lengths[] = {0.7f, 1.1f, 1.5f};
  const float colours[] = {5000, 4000, 3000};
  const float length = lengths[variant], colour = colours[variant];
  const size_t n = Seconds(length);
  Noise noise(50 + variant);
  Buffer b(n, 0.f);
  Biquad low = Biquad::HighPass(1200);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float env = std::min(1.f, t / 0.012f) * std::exp(-t / (length * 0.35f));
    if (variant == 2) env *= 1 + 0.6f * std::exp(-std::pow((t - 0.35f) / 0.05f, 2.f));  // a second puff
    b[i] = env * low.Run(noise.White());
  }
  Biquad shape = Biquad::Peak(colour, 1.2f, 8), top = Biquad::LowPass(9000);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    if (i % 512 == 0) {  // the valve's note falls as the pressure drops; the state carries over
      Biquad next = Biquad::Peak(colour * (1 - 0.3f * t / length), 1.2f, 8);
      next.x1 = shape.x1, next.x2 = shape.x2, next.y1 = shape.y1, next.y2 = shape.y2;
      shape = next;
    }
    b[i] = top.Run(shape.Run(b[i]));
  }
  if (variant >= 1) Strike(b, 0, {{320, 0.5f, 0.02f}, {1100, 0.3f, 0.008f}});
  FadeEnds(b, 0.001f, 0.1f);
  return {"air_brake_" + std::to_string(variant + 1), {b}, false, -2};
}

// Two-tone siren: high and low notes alternating, gliding briefly between.
Sound Siren() {
  constexpr float kNote = 0.65f, kGlide = 0.015f;
  const size_t n = Seconds(2 * kNote);
  std::vector<float> hz(n);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float high = t < kNote ? 1.f : 0.f;
    // Smooth steps at both changes, wrapping at the loop's end.
    float d0 = t, d1 = std::fabs(t - kNote), d2 = 2 * kNote - t;
    float edge = std::min({d0, d1, d2});
    if (edge < kGlide) high = Lerp(0.5f, high, edge / kGlide);
    hz[i] = Lerp(466, 622, high);
  }
  std::vector<double> phase = LoopPhase(hz);
  Buffer b(n);
  for (size_t i = 0; i < n; ++i) {
    b[i] = Saturate(0.5f * Harmonics(phase[i] + 0.4, 11, [](int k) { return k % 2 ? 1.f / k : 0.15f / k; }), 1.5f);
  }
  Biquad horn = Biquad::Peak(1800, 1.2f, 5), top = Biquad::LowPass(7000), dc = Biquad::HighPass(150);
  Circular(b, [&](float x) { return dc.Run(top.Run(horn.Run(x))); });
  return {"siren_loop", {b}, true, -1.5f};
}

// Tyre squeal: two wavering tones (tread blocks singing at slightly
// different pitches) with their overtones, over hissing rubber.
Sound TyreSqueal() {
  const size_t fade = Seconds(0.25), n = Seconds(2.0) + fade;
  Noise noise(60);
  Biquad drift[2] = {Biquad::LowPass(3), Biquad::LowPass(4)}, flutter = Biquad::LowPass(30);
  Biquad hiss = Biquad::BandPass(2600, 0.8f);
  const float base[2] = {1050, 1440}, level[2] = {0.5f, 0.22f}, vibrato[2] = {6.3f, 8.1f};
  Buffer take(n, 0.f);
  double phase[2] = {0, 0.3};
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float amp = 0.75f + 0.25f * std::clamp(flutter.Run(noise.White()) * 6, -1.f, 1.f);
    float s = 0;
    for (int v = 0; v < 2; ++v) {
      float wander = drift[v].Run(noise.White()) * 80;  // about one a standard deviation
      float hz = base[v] * (1 + 0.02f * std::sin(kTwoPi * vibrato[v] * t) + 0.03f * wander);
      phase[v] += hz / static_cast<double>(kSampleRate);
      double p = kTwoPi * phase[v];
      s += level[v] * static_cast<float>(std::sin(p) + 0.4 * std::sin(2 * p) + 0.15 * std::sin(3 * p));
    }
    take[i] = amp * (s + 0.35f * hiss.Run(noise.White()));
  }
  return {"tyre_squeal_loop", {CrossfadeLoop(take, fade)}, true, -2};
}

// A knock against the body: thud, plastic knock and a little metal ring.
Sound LightImpact() {
  Buffer b(Seconds(0.5), 0.f);
  Noise noise(70);
  Burst(b, 0, noise, Biquad::LowPass(300), 1.5f, 0.04f);
  Strike(b, 0, {{420, 0.5f, 0.04f}, {1300, 0.25f, 0.06f}, {2870, 0.15f, 0.04f}, {4200, 0.08f, 0.025f}});
  Burst(b, Seconds(0.002), noise, Biquad::BandPass(2000, 0.8f), 0.3f, 0.01f);
  FadeEnds(b, 0.0005f, 0.05f);
  return {"impact_light", {b}, false, -3};
}

// A crash: a deep thump, crunching metal and plastic, ringing panels and a
// tinkle of glass.
Sound HeavyImpact() {
  const size_t n = Seconds(1.4);
  Buffer b(n, 0.f);
  Noise noise(71);
  double ph = 0;
  for (size_t i = 0; i < Seconds(0.6); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    ph += (45 + 45 * std::exp(-t / 0.06f)) / kSampleRate;
    b[i] += 1.2f * std::exp(-t / 0.15f) * static_cast<float>(std::sin(kTwoPi * ph));
  }
  Burst(b, 0, noise, Biquad::LowPass(500), 1.5f, 0.05f);
  for (int g = 0; g < 70; ++g) {  // crunch: grains thinning out over 0.4 s
    float t = 0.4f * std::pow(noise.Uniform(), 1.8f);
    float hz = noise.Range(900, 5000);
    Burst(b, Seconds(t), noise, Biquad::BandPass(hz, 1.5f), noise.Range(0.3f, 0.9f) * (1 - t),
          noise.Range(0.002f, 0.008f));
  }
  Strike(b, Seconds(0.005),
         {{310, 0.35f, 0.3f}, {760, 0.25f, 0.22f}, {1490, 0.2f, 0.15f}, {2630, 0.12f, 0.1f}, {3980, 0.08f, 0.08f}});
  for (int k = 0; k < 9; ++k) {  // glass
    float t = noise.Range(0.08f, 0.5f);
    Strike(b, Seconds(t), {{noise.Range(4800, 8500), noise.Range(0.05f, 0.12f), noise.Range(0.02f, 0.06f)}});
  }
  Biquad dc = Biquad::HighPass(30);
  for (float& s : b) s = dc.Run(s);
  FadeEnds(b, 0.0005f, 0.2f);
  return {"impact_heavy", {b}, false, -1.5f};
}

// A backfire: unburnt fuel going off in the pipe. A sharp crack, a short low
// boom down the pipe and a rattle of the silencer.
Sound ExhaustBang() {
  Buffer b(Seconds(0.35), 0.f);
  Noise noise(72);
  double ph = 0;
  for (size_t i = 0; i < Seconds(0.2); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    ph += (70 + 90 * std::exp(-t / 0.015f)) / kSampleRate;
    b[i] += 1.1f * std::exp(-t / 0.05f) * static_cast<float>(std::sin(kTwoPi * ph));
  }
  Burst(b, 0, noise, Biquad::BandPass(1800, 0.7f), 1.3f, 0.012f);
  Burst(b, 0, noise, Biquad::LowPass(700), 1.0f, 0.04f);
  for (int g = 0; g < 6; ++g) {  // the silencer rattles
    float t = noise.Range(0.01f, 0.09f);
    Burst(b, Seconds(t), noise, Biquad::BandPass(noise.Range(600, 1400), 1.2f), noise.Range(0.15f, 0.35f), 0.006f);
  }
  Biquad dc = Biquad::HighPass(30);
  for (float& s : b) s = dc.Run(s);
  FadeEnds(b, 0.0005f, 0.08f);
  return {"exhaust_bang", {b}, false, -2};
}

}  // namespace

std::vector<Sound> CarSounds() {
  std::vector<Sound> out = {CarHorn(),
                            LorryHorn(),
                            Relay("indicator_on", 1, 46),
                            Relay("indicator_off", 0.72f, 47),
                            BeltChime(),
                            BeltClick(),
                            GearClick(),
                            WindowMotor()};
  for (int v = 0; v < 3; ++v) out.push_back(AirBrake(v));
  out.push_back(Siren());
  out.push_back(TyreSqueal());
  out.push_back(LightImpact());
  out.push_back(HeavyImpact());
  out.push_back(ExhaustBang());
  return out;
}

}  // namespace ravik::content
