// The stage's music: four bars of four-on-the-floor at 120 beats a minute,
// A minor, F, C, G. Kick on every beat, snare on two and four, a closed
// hi-hat on every off-beat, an off-beat bass, a pumping pad and an arpeggio
// with an echo. Every note is written into the loop with its tail wrapped
// round to the start, so the loop closes seamlessly.
#include <cmath>

#include "content/sounds/sound_set.hpp"
#include "content/sounds/sounds.hpp"
#include "engine/core/math.hpp"

namespace ravik::content {

namespace {

using namespace synth;

constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;
constexpr double kBeat = 60.0 / kStageTempo;
constexpr size_t kLoopSamples = static_cast<size_t>(kBars * kBeatsPerBar * kBeat * kSampleRate);

float NoteHz(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

// The chords, one a bar, as MIDI notes: root for the bass, then the triad.
constexpr int kChords[kBars][4] = {{45, 57, 60, 64}, {41, 53, 57, 60}, {48, 60, 64, 67}, {43, 55, 59, 62}};

// Band-limited sawtooth step (polyBLEP), phase in cycles, dt cycles a sample.
float Saw(double phase, double dt) {
  double t = phase - std::floor(phase);
  double s = 2 * t - 1;
  if (t < dt) {
    t /= dt;
    s -= t + t - t * t - 1;
  } else if (t > 1 - dt) {
    t = (t - 1) / dt;
    s -= t * t + t + t + 1;
  }
  return static_cast<float>(s);
}

Buffer Kick() {
  Buffer b(Seconds(0.35));
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    ph += (50 + 110 * std::exp(-t / 0.03f)) / kSampleRate;
    b[i] = std::exp(-t / 0.11f) * static_cast<float>(std::sin(kTwoPi * ph));
  }
  Noise noise(120);
  Burst(b, 0, noise, Biquad::HighPass(3000), 0.3f, 0.001f);
  FadeEnds(b, 0.0002f, 0.05f);
  return b;
}

Buffer Snare(Noise& noise) {
  Buffer b(Seconds(0.3), 0.f);
  Strike(b, 0, {{190, 0.6f, 0.06f}, {330, 0.25f, 0.04f}});
  Burst(b, 0, noise, Biquad::BandPass(3500, 0.6f), 1.4f, 0.07f);
  FadeEnds(b, 0.0003f, 0.05f);
  return b;
}

Buffer Hat(Noise& noise) {
  Buffer b(Seconds(0.12), 0.f);
  Burst(b, 0, noise, Biquad::HighPass(7500), 0.5f, 0.018f);
  FadeEnds(b, 0.0002f, 0.02f);
  return b;
}

// A plucked note: sawtooth through a closing low-pass.
Buffer Pluck(float hz, float seconds, float cutoff, float decay) {
  Buffer b(Seconds(seconds));
  Biquad f = Biquad::LowPass(cutoff, 1.2f);
  double ph = 0, dt = hz / kSampleRate;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    if (i % 64 == 0) {
      Biquad next = Biquad::LowPass(200 + cutoff * std::exp(-t / decay), 1.2f);
      next.x1 = f.x1, next.x2 = f.x2, next.y1 = f.y1, next.y2 = f.y2;
      f = next;
    }
    b[i] = f.Run(Saw(ph, dt)) * std::exp(-t / (decay * 2));
    ph += dt;
  }
  FadeEnds(b, 0.002f, 0.03f);
  return b;
}

// One bar of a held chord, two slightly detuned saws a note.
Buffer Pad(const int* notes, float detune) {
  const size_t n = Seconds(kBeatsPerBar * kBeat + 0.4);
  Buffer b(n, 0.f);
  for (int k = 1; k < 4; ++k) {
    for (float d : {1 - detune, 1 + detune}) {
      double ph = (k * 0.31 + d) * 7, dt = NoteHz(notes[k]) * d / kSampleRate;
      for (size_t i = 0; i < n; ++i, ph += dt) b[i] += 0.2f * Saw(ph, dt);
    }
  }
  Biquad f = Biquad::LowPass(1600, 0.7f);
  const size_t hold = Seconds(kBeatsPerBar * kBeat);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float env = std::min(1.f, t / 0.25f);
    if (i > hold) env *= std::max(0.f, 1 - static_cast<float>(i - hold) / (n - hold));
    b[i] = f.Run(b[i]) * env;
  }
  return b;
}

}  // namespace

std::vector<StageBeat> StageBeats() {
  std::vector<StageBeat> beats;
  for (int beat = 0; beat < kBars * kBeatsPerBar; ++beat) {
    double t = beat * kBeat;
    beats.push_back({StageBeat::kKick, t});
    if (beat % 2 == 1) beats.push_back({StageBeat::kSnare, t});
    beats.push_back({StageBeat::kHiHat, t + kBeat / 2});
  }
  return beats;
}

std::vector<Sound> StageSounds() {
  Buffer left(kLoopSamples, 0.f), right(kLoopSamples, 0.f);
  Noise noise(121);
  auto at = [](double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); };
  auto both = [&](const Buffer& src, double t, float l, float r) {
    Mix(left, src, at(t), l, true);
    Mix(right, src, at(t), r, true);
  };

  // Pad and arpeggio first, ducked under each kick so the beat pumps.
  Buffer padL(kLoopSamples, 0.f), padR(kLoopSamples, 0.f);
  for (int bar = 0; bar < kBars; ++bar) {
    double t = bar * kBeatsPerBar * kBeat;
    Mix(padL, Pad(kChords[bar], 0.003f), at(t), 1, true);
    Mix(padR, Pad(kChords[bar], 0.004f), at(t), 1, true);
    for (int step = 0; step < 16; ++step) {
      const int pattern[4] = {1, 2, 3, 2};
      int note = kChords[bar][pattern[step % 4]] + 12 * (step % 8 < 4 ? 1 : 2) - (step % 8 < 4 ? 0 : 12);
      Buffer p = Pluck(NoteHz(note + 12), 0.25f, 3000, 0.06f);
      double when = t + step * kBeat / 4;
      Mix(padL, p, at(when), 0.16f, true);
      Mix(padR, p, at(when), 0.1f, true);
      Mix(padR, p, at(when + 3 * kBeat / 4), 0.08f, true);  // the echo, to the right
      Mix(padL, p, at(when + 6 * kBeat / 4), 0.04f, true);
    }
  }
  for (size_t i = 0; i < kLoopSamples; ++i) {
    double sinceBeat = std::fmod(static_cast<double>(i) / kSampleRate, kBeat);
    float duck = 1 - 0.6f * static_cast<float>(std::exp(-sinceBeat / 0.09));
    left[i] += padL[i] * duck;
    right[i] += padR[i] * duck;
  }

  const Buffer kick = Kick();
  for (const StageBeat& b : StageBeats()) {
    switch (b.kind) {
      case StageBeat::kKick:
        both(kick, b.time, 1, 1);
        break;
      case StageBeat::kSnare:
        both(Snare(noise), b.time, 0.55f, 0.55f);
        break;
      case StageBeat::kHiHat:
        both(Hat(noise), b.time, 0.3f, 0.4f);
        break;
    }
  }
  // Off-beat bass, between the kicks.
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      double t = (bar * kBeatsPerBar + beat + 0.5) * kBeat;
      int note = kChords[bar][0] + (beat == 3 ? 12 : 0);
      both(Pluck(NoteHz(note), 0.24f, 900, 0.08f), t, 0.45f, 0.45f);
    }
  }
  return {{"stage_beat_loop", {left, right}, true, -1.5f}};
}

}  // namespace ravik::content
