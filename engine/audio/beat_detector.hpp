// A beat detector on the sound the game sends out: the energy of three
// bands (kick below 150 Hz, snare 200 Hz to 2 kHz, hi-hat above 6 kHz) and
// of the whole signal, each against its own running average of the last
// second. A band whose energy jumps well above its average raises its event,
// at most once in `holdSeconds`.
//
//   auto* beats = stage->AddComponent<AudioBeatDetector>();
//   beats->group = "Stage";                                  // the mixer group to listen to
//   beats->callBackFunction = [](BeatEvent e) { if (e == BeatEvent::Kick) ... };
//
// `Feed` takes samples directly (tests); in play the component reads the
// audio system's tap of its group every frame.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace ravik {

enum class BeatEvent { Energy, Kick, Snare, HiHat };

class AudioBeatDetector : public Component {
 public:
  std::string group = "Master";
  float threshold = 1.6f;     // times the running average that counts as a hit
  float minEnergy = 1e-5f;    // mean square below which nothing counts (silence)
  float holdSeconds = 0.12f;  // s after a hit before the same band may hit again
  std::function<void(BeatEvent)> callBackFunction;

  // Analyses one window of mono samples at `rate`; `now` is its time in s.
  void Feed(std::span<const float> mono, int rate, double now);
  void Update() override;

 private:
  struct Band {
    std::vector<float> history;  // energies of the last second
    size_t at = 0;
    double lastHit = -1e9;
  };
  std::array<Band, 4> bands_;
  std::vector<float> window_;
};

}  // namespace ravik
