// The game's synthesised sounds, as the packer writes them to config.dat.
//
//   for (ContentFile& f : BuildSounds()) archive.Add(f);   // "sounds/horn_car.wav", ...
//   for (const EngineLoop& l : EngineLoops()) catalogue["engine"].push_back(...);
//
// Every file is 16-bit PCM WAV at 44100 Hz (mono unless noted) and is built
// from seeded noise and oscillators, so each build writes the same bytes.
// Sounds whose name ends in "_loop" repeat
// seamlessly: their last sample flows into their first.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "content/pack/content_file.hpp"

namespace ravik::content {

std::vector<ContentFile> BuildSounds();

// One loop of the engine set. A player plays the loops nearest the current
// revs, each pitched by rpm / baseRpm, and blends the on- and off-load pair by
// the throttle.
struct EngineLoop {
  std::string_view name;  // file is sounds/<name>.wav
  float baseRpm;          // revs at which the loop plays at its own pitch
  bool onLoad;            // throttle open (true) or closed, coasting (false)
};
std::span<const EngineLoop> EngineLoops();

// Where the stage loop's drums fall, in seconds from its start, so a test or
// a beat detector can be checked against what was written.
struct StageBeat {
  enum Kind { kKick, kSnare, kHiHat };
  Kind kind;
  double time;
};
inline constexpr double kStageTempo = 120;  // beats a minute
std::vector<StageBeat> StageBeats();

}  // namespace ravik::content
