/*
 * Builds the game's sounds, decodes them and measures the samples themselves: format, level, loop
 * joins, silent ends, engine rhythm and the timing of the stage beats. Most tests share one
 * decoded set, made on first use and then left unchanged, and look sounds up in it by path. The
 * ending _loop.wav decides whether a sound is held to the rules for loops or to those for
 * one-shots. Loops are read as rings throughout, with indices past the end carrying on at the
 * start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/sounds/sounds.hpp"
#include "content/sounds/synth.hpp"
#include "content/sounds/wav.hpp"
#include "engine/audio/audio_clip.hpp"

namespace ravik::content {
namespace {

using synth::Biquad;

constexpr int kFullScale = 32767;

struct Decoded {
  // The whole path, such as sounds/rain_loop.wav, not the bare name, so callers of Find must add
  // the folder and the extension.
  std::string name;
  Wav wav;
  std::vector<std::vector<float>> channels;  // -1..1
};

// Decodes once and hands out the same list from then on, so pointers from Find stay valid for the
// whole run. A file that fails to decode is reported in whichever test calls this first and is
// then left out of the list.
const std::vector<Decoded>& All() {
  static const std::vector<Decoded> all = [] {
    std::vector<Decoded> out;
    for (const ContentFile& f : BuildSounds()) {
      std::optional<Wav> w = DecodeWav(f.bytes);
      EXPECT_TRUE(w) << f.path;
      if (!w) continue;
      Decoded d{f.path, *w, std::vector<std::vector<float>>(w->channels)};
      // Samples of the channels alternate, so in a stereo file sample 5 goes to channel 1.
      // Dividing by 32768 maps the lowest 16-bit value to exactly -1 and keeps the highest just
      // under 1.
      for (size_t i = 0; i < w->samples.size(); ++i) d.channels[i % w->channels].push_back(w->samples[i] / 32768.f);
      out.push_back(std::move(d));
    }
    return out;
  }();
  return all;
}

const Decoded* Find(const std::string& path) {
  for (const Decoded& d : All())
    if (d.name == path) return &d;
  return nullptr;
}

bool IsLoop(const std::string& path) { return path.ends_with("_loop.wav"); }

TEST(Sounds, EverySoundIsCdQualityPcmUnderItsOwnName) {
  std::vector<ContentFile> files = BuildSounds();
  // The decoded list lacks files that failed to decode, so a difference in size shows that some
  // were lost.
  ASSERT_EQ(All().size(), files.size());
  std::map<std::string, int> seen;
  for (const Decoded& d : All()) {
    EXPECT_TRUE(d.name.starts_with("sounds/") && d.name.ends_with(".wav")) << d.name;
    // The count goes up before it is compared, so a second file with the same path gives 2 and
    // fails.
    EXPECT_EQ(++seen[d.name], 1) << d.name;
    EXPECT_EQ(d.wav.sampleRate, 44100) << d.name;
    EXPECT_EQ(d.wav.bitsPerSample, 16) << d.name;
    EXPECT_TRUE(d.wav.channels == 1 || d.wav.channels == 2) << d.name;
    // More than 2205 frames, which is 50 ms.
    EXPECT_GT(d.wav.frames(), 44100 / 20) << d.name;
  }
  for (const char* needed :
       {"engine_start",  "starter_loop",    "tyre_squeal_loop",  "impact_light",  "impact_heavy",
        "horn_car_loop", "horn_lorry_loop", "indicator_on",      "indicator_off", "belt_chime_loop",
        "belt_click",    "gear_click",      "window_motor_loop", "air_brake_1",   "siren_loop",
        "footstep_1",    "footstep_land",   "rain_loop",         "wind_loop",     "stage_beat_loop"}) {
    EXPECT_TRUE(Find(std::string("sounds/") + needed + ".wav")) << needed;
  }
}

// The game's own clip loader reads each file as written.
TEST(Sounds, EverySoundLoadsInTheGamesPlayer) {
  for (const ContentFile& f : BuildSounds()) {
    std::shared_ptr<AudioClip> clip = AudioClip::FromWav(f.bytes, f.path);
    ASSERT_TRUE(clip) << f.path;
    const Decoded* d = Find(f.path);
    ASSERT_TRUE(d);
    EXPECT_EQ(clip->channels(), d->wav.channels) << f.path;
    EXPECT_EQ(clip->frequency(), 44100) << f.path;
    EXPECT_EQ(clip->samples(), d->wav.frames()) << f.path;
  }
}

TEST(Sounds, NothingClipsAndNothingIsSilent) {
  // One decibel below full scale is a factor of about 0.891, which gives 29203.
  const int below1dB = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20));
  for (const Decoded& d : All()) {
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : d.wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, below1dB) << d.name;
    EXPECT_GT(peak, kFullScale / 10) << d.name;
  }
}

// Where a loop joins, the step from its last sample to its first should be no
// rougher than the sound is anyway: a click shows as the one biggest step.
TEST(Sounds, LoopsJoinWithoutAClick) {
  int loops = 0;
  for (const Decoded& d : All()) {
    if (!IsLoop(d.name)) continue;
    ++loops;
    for (const std::vector<float>& x : d.channels) {
      const size_t n = x.size();
      auto at = [&](size_t i) { return x[i % n]; };
      // The step from a sample to the next, read round the loop, so step(n - 1) is the one from
      // the last sample to the first.
      auto step = [&](size_t i) { return std::fabs(at(i + 1) - at(i)); };
      // How sharply the line turns at a sample. This catches a join whose two ends meet in level
      // but not in slope. Adding n - 1 instead of subtracting 1 keeps the unsigned index from
      // going below zero at i = 0.
      auto bend = [&](size_t i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i + n - 1)); };
      // Two bends touch the join: the one at the last sample and the one at the first, which index
      // n wraps round to.
      const float seamStep = step(n - 1), seamBend = std::max(bend(n - 1), bend(n));
      size_t rougherStep = 0, rougherBend = 0;
      for (size_t i = 0; i < n; ++i) {
        rougherStep += step(i) >= seamStep;
        rougherBend += bend(i) >= seamBend;
      }
      // The join may not be among the sharpest thousandth. In a loop of 44100 samples at least 45
      // steps, the join's own included, must be as large as the join's.
      EXPECT_GT(rougherStep, n / 1000) << d.name << ": the join is among the loop's sharpest steps";
      EXPECT_GT(rougherBend, n / 1000) << d.name << ": the join bends more sharply than the loop does";
    }
  }
  EXPECT_GE(loops, 15);
}

TEST(Sounds, OneShotsStartAndEndInSilence) {
  for (const Decoded& d : All()) {
    if (IsLoop(d.name)) continue;
    for (const std::vector<float>& x : d.channels) {
      // A hundredth of full scale is about 328 in 16-bit values. A one-shot that begins or breaks
      // off above that would be heard as a click.
      EXPECT_LT(std::fabs(x.front()), 0.01f) << d.name;
      EXPECT_LT(std::fabs(x.back()), 0.01f) << d.name;
    }
  }
}

TEST(Sounds, EveryBuildWritesTheSameBytes) {
  // Calls the builder twice instead of using the shared decoded set, which is built once and would
  // be compared with itself.
  std::vector<ContentFile> a = BuildSounds(), b = BuildSounds();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].path;
}

// Normalised autocorrelation of a loop at `lag`, read round the loop.
double Correlation(const std::vector<float>& x, size_t lag) {
  double sum = 0, energy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sum += x[i] * x[(i + lag) % x.size()];
    energy += x[i] * x[i];
  }
  // A loop that repeats exactly at this lag gives 1. A silent one gives 0 / 0, which is not a
  // number, and the greater-than checks on it then fail.
  return sum / energy;
}

TEST(Sounds, EngineLoopsRepeatOncePerEngineCycleAtTheirBaseRevs) {
  ASSERT_GE(EngineLoops().size(), 5u);
  for (const EngineLoop& l : EngineLoops()) {
    const Decoded* d = Find("sounds/" + std::string(l.name) + ".wav");
    ASSERT_TRUE(d) << l.name;
    EXPECT_TRUE(IsLoop(d->name)) << l.name;
    const std::vector<float>& x = d->channels[0];
    // One cycle of a four-stroke is two revolutions.
    const size_t cycle = static_cast<size_t>(std::lround(44100 * 120.0 / l.baseRpm));
    // At 1000 revolutions a minute a cycle is 44100 * 120 / 1000 = 5292 samples. A loop that ends
    // part way through a cycle would stumble in its rhythm at each repeat.
    EXPECT_EQ(x.size() % cycle, 0u) << l.name << " holds no whole number of engine cycles";
    double atCycle = Correlation(x, cycle);
    EXPECT_GT(atCycle, 0.7) << l.name;
    // A hum that resembles itself at any lag would pass the check above. Asking for a clearly
    // weaker match 7 % to either side shows that the cycle length itself is what repeats.
    for (double off : {0.93, 1.07}) {
      EXPECT_GT(atCycle, Correlation(x, static_cast<size_t>(cycle * off)) + 0.1) << l.name << " at " << off;
    }
  }
  // A player blends each on-load loop with an off-load one at the same revs.
  for (const EngineLoop& on : EngineLoops()) {
    if (!on.onLoad) continue;
    // The begin and the end come from separate calls, which works as long as EngineLoops gives out
    // the same container each time. The revs must be exactly equal; a near match does not count.
    auto off = std::find_if(EngineLoops().begin(), EngineLoops().end(),
                            [&](const EngineLoop& l) { return !l.onLoad && l.baseRpm == on.baseRpm; });
    EXPECT_NE(off, EngineLoops().end()) << on.name;
  }
}

// Energy in 10 ms frames of one band of the stage loop (left channel).
std::vector<double> BandEnergy(const std::vector<float>& x, Biquad a, Biquad b) {
  constexpr size_t kHop = 441;
  // Samples left over after the last full frame of 441 are ignored.
  std::vector<double> e(x.size() / kHop, 0);
  for (int pass = 0; pass < 2; ++pass) {  // first pass settles the filters round the loop
    for (size_t i = 0; i < e.size() * kHop; ++i) {
      // The filters run one after the other, so giving the same one twice steepens the cut and
      // giving a high-pass and a low-pass keeps the band between them. They are taken by value, so
      // running them does not change the caller's filters.
      float y = b.Run(a.Run(x[i]));
      if (pass) e[i / kHop] += y * y;
    }
  }
  return e;
}

TEST(Sounds, StageLoopBeatsLandWhereWritten) {
  const Decoded* d = Find("sounds/stage_beat_loop.wav");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->wav.channels, 2);
  const std::vector<float>& x = d->channels[0];
  std::vector<StageBeat> beats = StageBeats();
  const double length = x.size() / 44100.0;
  // Sixteen beats at the written tempo, so 120 beats a minute would give 8 seconds.
  EXPECT_NEAR(length, 16 * 60 / kStageTempo, 1e-3);

  // Kicks: onsets in the lowest band, found by energy jumping over its recent average.
  std::vector<double> low = BandEnergy(x, Biquad::LowPass(60), Biquad::LowPass(60));
  double top = *std::max_element(low.begin(), low.end());
  std::vector<double> onsets;
  for (size_t f = 0; f < low.size(); ++f) {
    double recent = 0;
    // The mean of the eight frames before this one, wrapped, so a kick at time zero is compared
    // with the end of the loop.
    for (size_t k = 1; k <= 8; ++k) recent += low[(f + low.size() - k) % low.size()] / 8;
    // The second condition keeps small ripples in quiet stretches, which easily triple a tiny
    // average, from counting as kicks.
    bool rising = low[f] > 3 * recent && low[f] > 0.15 * top;
    // A kick can go on rising for several frames, so whatever follows the last onset within 0.1 s
    // is taken as part of the same hit.
    if (rising && (onsets.empty() || f * 0.01 - onsets.back() > 0.1)) onsets.push_back(f * 0.01);
  }
  std::vector<double> kicks;
  for (const StageBeat& b : beats)
    if (b.kind == StageBeat::kKick) kicks.push_back(b.time);
  // Onsets and kicks are compared pair by pair below, so the counts must match, and StageBeats has
  // to list its kicks in order of time.
  ASSERT_EQ(onsets.size(), kicks.size());
  for (size_t i = 0; i < kicks.size(); ++i) EXPECT_NEAR(onsets[i], kicks[i], 0.015) << "kick " << i;

  // Snares and hi-hats: their bands carry far more energy just after where they are
  // written than at the same place of beats that have none.
  auto windowEnergy = [](const std::vector<double>& e, double t) {
    // Sums three frames, 30 ms from the beat on: t = 0.25 reads frames 25, 26 and 27. Frames past
    // the end wrap to the start.
    size_t f = static_cast<size_t>(std::lround(t / 0.01));
    return e[f % e.size()] + e[(f + 1) % e.size()] + e[(f + 2) % e.size()];
  };
  std::vector<double> mid = BandEnergy(x, Biquad::HighPass(2000), Biquad::LowPass(5000));
  std::vector<double> high = BandEnergy(x, Biquad::HighPass(8000), Biquad::HighPass(8000));
  // Keeps the weakest wanted hit and the strongest unwanted energy, so the final checks hold for
  // the worst case and not just on average.
  double snare = 1e30, plain = 0, hat = 1e30, between = 0;
  for (const StageBeat& b : beats) {
    if (b.kind == StageBeat::kSnare) snare = std::min(snare, windowEnergy(mid, b.time));
    if (b.kind == StageBeat::kHiHat) {
      hat = std::min(hat, windowEnergy(high, b.time));
      between = std::max(between, windowEnergy(high, b.time + 0.125));
    }
  }
  for (const StageBeat& b : beats) {
    // A kick that falls together with a snare would bring the snare's energy into the plain
    // figure, so it is left out. The times are computed fractions, hence the small tolerance
    // instead of equality.
    bool hasSnare = std::any_of(beats.begin(), beats.end(), [&](const StageBeat& s) {
      return s.kind == StageBeat::kSnare && std::fabs(s.time - b.time) < 1e-9;
    });
    if (b.kind == StageBeat::kKick && !hasSnare) plain = std::max(plain, windowEnergy(mid, b.time));
  }
  EXPECT_GT(snare, 3 * plain);
  EXPECT_GT(hat, 3 * between);
}

}  // namespace
}  // namespace ravik::content
