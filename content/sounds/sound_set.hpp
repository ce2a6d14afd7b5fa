// The families of sounds that BuildSounds() gathers, one source file each.
#pragma once

#include <string>
#include <vector>

#include "content/sounds/synth.hpp"

namespace ravik::content {

struct Sound {
  std::string name;
  std::vector<synth::Buffer> channels;  // one (mono) or two (left, right)
  bool loop = false;
  float peakDb = -1.5f;  // level the builder normalises to
};

std::vector<Sound> EngineSounds();  // engine loops, starter, start
std::vector<Sound> CarSounds();     // horn, tick, chime, clicks, motor, brakes, siren, tyres, impacts
std::vector<Sound> WorldSounds();   // footsteps, rain, wind
std::vector<Sound> StageSounds();   // the stage's beat loop

}  // namespace ravik::content
