// The game's random source: seeded, so a replay repeats exactly.
//
//   int i = world.random().Range(0, 12);      // 0..11
//   float f = world.random().Range(0.f, 1.f); // 0..1 inclusive
#pragma once

#include <cstdint>

namespace ravik {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // [min, max) for integers; min when max <= min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  float Value() { return Range(0.f, 1.f); }

 private:
  uint64_t s_[4];
};

}  // namespace ravik
