/*
 * Turns the engine's revs and load into the pitch and volume of one looping audio source. Awake
 * creates the source silent, and Start gives it the supplied clip or a synthesised hum and sets it
 * playing. From then on SetEngine eases the stored pitch and volume towards their targets and
 * copies them to the source.
 */
#include "vehicle/core/engine_sound.hpp"

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

std::shared_ptr<AudioClip> Zelto_EngineSound::MakeEngineLoop(float clipRpm) {
  // Four cylinders fire twice a turn: the hum is at rpm / 30 Hz. Whole
  // periods in one second keep the loop free of clicks.
  float base = std::round(clipRpm / 30.f);
  std::vector<float> s(kRate);
  const float harmonics[][2] = {{1, 0.55f}, {2, 0.25f}, {3, 0.12f}, {0.5f, 0.18f}, {4, 0.06f}};
  for (int i = 0; i < kRate; ++i) {
    float t = float(i) / kRate, v = 0;
    for (auto& h : harmonics) v += h[1] * std::sin(kTwoPi * base * h[0] * t);
    // A little roughness from the firing pulses.
    v += 0.08f * std::sin(kTwoPi * base * 7 * t) * std::sin(kTwoPi * base * t);
    // The amplitudes add up to at most 1.24, so 0.6 keeps peaks near 0.74, inside full scale.
    s[i] = v * 0.6f;
  }
  return AudioClip::FromSamples("engine hum", s, 1, kRate);
}

void Zelto_EngineSound::Awake() {
  auto* src = object().AddComponent<AudioSource>();
  src->loop = true;
  src->spatialBlend = 1;
  src->minDistance = 4;
  src->maxDistance = 120;
  src->playOnAwake = false;
  src->outputGroup = outputGroup;
  src->volume = 0;
  source_ = src;
}

void Zelto_EngineSound::Start() {
  if (AudioSource* src = source_.get()) {
    src->clip = engineClip ? engineClip : MakeEngineLoop(clipRpm);
    src->Play();
  }
  // A voice already set on the controller is kept.
  if (auto* car = object().GetComponent<Zelto_CarControllerV3>(); car && !car->engineVoice) car->engineVoice = this;
}

void Zelto_EngineSound::SetEngine(float rpm, float, float load, bool running) {
  AudioSource* src = source_.get();
  if (!src) return;
  float dt = Time::deltaTime();
  // At a clipRpm of 1000, 3000 rpm asks for pitch 3; non-finite revs ask for 1.
  float wantPitch = Clamp(std::isfinite(rpm) ? rpm / clipRpm : 1.f, minPitch, maxPitch);
  float wantVolume = running ? idleVolume + (1 - idleVolume) * Clamp01(std::isfinite(load) ? load : 0.f) : 0.f;
  // Capping the step at 1 stops a long frame from overshooting the target.
  float k = Clamp01(smoothing * dt);
  pitch_ += (wantPitch - pitch_) * k;
  volume_ += (wantVolume - volume_) * k;
  src->pitch = pitch_;
  src->volume = volume_;
}

}  // namespace ravik
