/*
 * Keeps a tree of sound groups and turns their settings into filter coefficients and gains.
 * Setters clamp a value, store it and mark the group dirty; the next `Process` call for that group
 * redesigns its filters, runs them over the block and ramps the volume. One mutex guards groups,
 * exposed names and warnings. It is not recursive, so methods that call `GroupIndex` do so before
 * locking.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace {

constexpr float kLowPassOffFraction = 0.45f;  // of the sample rate
constexpr float kHighPassOffHz = 10;
constexpr float kMinQ = 0.1f, kMaxQ = 20;
constexpr float kMinDb = -80, kMaxDb = 20;

// The bottom of the range is true silence, not a gain of 0.0001. Otherwise 20 dB is a factor of
// 10, and -6 dB about 0.5.
float DbToGain(float db) { return db <= kMinDb ? 0.f : std::pow(10.f, db / 20.f); }

}  // namespace

Mixer::Mixer(int sampleRate) : rate_(sampleRate) {
  Group master;
  master.name = kMaster;
  groups_.push_back(master);
}

// A parent must exist before its child, so a parent's index is always lower than its children's.
// Groups are only ever appended, which keeps indices valid after the lock is released.
bool Mixer::AddGroup(const std::string& name, const std::string& parent) {
  std::lock_guard lock(mutex_);
  int p = -1;
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) {
      Log::Warn(Cat("mixer: group ", name, " exists already"));
      return false;
    }
    if (groups_[i].name == parent) p = static_cast<int>(i);
  }
  if (p < 0) {
    Log::Error(Cat("mixer: group ", name, " names an unknown parent ", parent));
    return false;
  }
  Group g;
  g.name = name;
  g.parent = p;
  groups_.push_back(g);
  return true;
}

int Mixer::GroupIndex(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

size_t Mixer::groupCount() const {
  std::lock_guard lock(mutex_);
  return groups_.size();
}

bool Mixer::Expose(const std::string& param, const std::string& group, MixerParam what) {
  int g = GroupIndex(group);
  if (g < 0) {
    Log::Error(Cat("mixer: cannot expose ", param, " on unknown group ", group));
    return false;
  }
  std::lock_guard lock(mutex_);
  // Exposing a name again replaces its earlier target.
  exposed_[param] = {g, what};
  return true;
}

// Callers hold the mutex. NaN and infinities are dropped, since a NaN would pass through the
// clamps and spoil the filter state. The lower limits keep the low-pass cut-off and both Qs above
// zero, as `Update` divides by Q.
void Mixer::Apply(Group& g, MixerParam what, float v) {
  if (!std::isfinite(v)) return;
  switch (what) {
    case MixerParam::VolumeDb:
      g.volumeDb = std::clamp(v, kMinDb, kMaxDb);
      break;
    case MixerParam::LowPassHz:
      g.lowPassHz = std::max(v, 1.f);
      break;
    case MixerParam::LowPassQ:
      g.lowPassQ = std::clamp(v, kMinQ, kMaxQ);
      break;
    case MixerParam::HighPassHz:
      g.highPassHz = std::max(v, 0.f);
      break;
    case MixerParam::HighPassQ:
      g.highPassQ = std::clamp(v, kMinQ, kMaxQ);
      break;
  }
  g.dirty = true;
}

bool Mixer::SetFloat(std::string_view param, float value) {
  std::lock_guard lock(mutex_);
  auto it = exposed_.find(param);
  if (it == exposed_.end()) {
    // `emplace` succeeds only the first time a name is seen, so a call repeated every frame logs
    // once.
    if (warned_.emplace(std::string(param), true).second) Log::Warn(Cat("mixer: no parameter named ", param));
    return false;
  }
  Apply(groups_[static_cast<size_t>(it->second.group)], it->second.what, value);
  return true;
}

namespace {
// Takes `auto` because `Group` is private to `Mixer` and cannot be named in a free function.
float Field(const auto& g, MixerParam what) {
  switch (what) {
    case MixerParam::VolumeDb:
      return g.volumeDb;
    case MixerParam::LowPassHz:
      return g.lowPassHz;
    case MixerParam::LowPassQ:
      return g.lowPassQ;
    case MixerParam::HighPassHz:
      return g.highPassHz;
    default:
      return g.highPassQ;
  }
}
}  // namespace

// Gives the stored value, after clamping: setting a volume of 50 reads back as 20. `value` is left
// untouched when the name is unknown.
bool Mixer::GetFloat(std::string_view param, float& value) const {
  std::lock_guard lock(mutex_);
  auto it = exposed_.find(param);
  if (it == exposed_.end()) return false;
  value = Field(groups_[static_cast<size_t>(it->second.group)], it->second.what);
  return true;
}

void Mixer::SetGroup(std::string_view group, MixerParam what, float value) {
  int g = GroupIndex(group);
  if (g < 0) {
    Log::Warn(Cat("mixer: no group named ", group));
    return;
  }
  std::lock_guard lock(mutex_);
  Apply(groups_[static_cast<size_t>(g)], what, value);
}

// An unknown group gives 0, which for a volume is also a valid setting; `HasGroup` tells the two
// apart.
float Mixer::GetGroup(std::string_view group, MixerParam what) const {
  int g = GroupIndex(group);
  std::lock_guard lock(mutex_);
  return g < 0 ? 0 : Field(groups_[static_cast<size_t>(g)], what);
}

// Two-pole filters after the well-known audio cookbook formulas.
void Mixer::Update(Group& g) {
  // Writes the coefficients only and leaves z1 and z2 alone, so moving the cut-off of a running
  // filter carries on from its current state.
  auto design = [&](Biquad& f, float hz, float q, bool high) {
    float w = 2 * std::numbers::pi_v<float> * hz / static_cast<float>(rate_);
    float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    float b1 = high ? -(1 + cw) : 1 - cw;
    float b0 = high ? (1 + cw) / 2 : (1 - cw) / 2;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b0 / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
  };
  // At 44100 Hz the limit is 19845 Hz, so the default of 22000 leaves the low-pass off. The
  // high-pass cut-off is capped at the same limit, below half the sample rate.
  bool lp = g.lowPassHz < kLowPassOffFraction * static_cast<float>(rate_);
  bool hp = g.highPassHz > kHighPassOffHz;
  if (lp) design(g.lowPass, g.lowPassHz, g.lowPassQ, false);
  if (hp)
    design(g.highPass, std::min(g.highPassHz, kLowPassOffFraction * static_cast<float>(rate_)), g.highPassQ, true);
  // A filter switched back on starts from silence rather than old state.
  if (lp && !g.lowPass.on) g.lowPass = Biquad{g.lowPass.b0, g.lowPass.b1, g.lowPass.b2, g.lowPass.a1, g.lowPass.a2};
  if (hp && !g.highPass.on)
    g.highPass = Biquad{g.highPass.b0, g.highPass.b1, g.highPass.b2, g.highPass.a1, g.highPass.a2};
  g.lowPass.on = lp;
  g.highPass.on = hp;
  g.dirty = false;
}

void Mixer::Biquad::Run(float* s, int frames) {
  // Transposed direct form II, one state pair per channel.
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      float x = s[2 * i + c];
      float y = b0 * x + z1[c];
      // Must come before the z2 line, as it needs the z2 left by the previous sample.
      z1[c] = b1 * x - a1 * y + z2[c];
      z2[c] = b2 * x - a2 * y;
      s[2 * i + c] = y;
    }
  // Denormals and runaway values would cost time or ring forever.
  for (int c = 0; c < 2; ++c) {
    if (!std::isfinite(z1[c]) || std::fabs(z1[c]) < 1e-20f) z1[c] = 0;
    if (!std::isfinite(z2[c]) || std::fabs(z2[c]) < 1e-20f) z2[c] = 0;
  }
}

// Holds the mutex for the whole block, so settings change only between blocks. Returns the
// parent's index for the caller to route the result, or -1 for the master group and for an index
// out of range.
int Mixer::Process(int index, float* s, int frames) {
  std::lock_guard lock(mutex_);
  if (index < 0 || static_cast<size_t>(index) >= groups_.size()) return -1;
  Group& g = groups_[static_cast<size_t>(index)];
  if (g.dirty) Update(g);
  if (g.lowPass.on) g.lowPass.Run(s, frames);
  if (g.highPass.on) g.highPass.Run(s, frames);
  // The volume ramps over the block, so a change never clicks.
  float target = DbToGain(g.volumeDb), from = g.gain;
  for (int i = 0; i < frames; ++i) {
    // Going from 1 to 0 over 4 frames gives 0.75, 0.5, 0.25, 0: the last frame lands on the
    // target, where the next block starts.
    float k = from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
    s[2 * i] *= k;
    s[2 * i + 1] *= k;
  }
  g.gain = target;
  return g.parent;
}

}  // namespace ravik
