// The game's mixer: groups of sounds, each with its own volume and filters,
// and settings exposed under names the game sets.
//
//   Mixer& mixer = audio.mixer();
//   mixer.AddGroup("Car");                                   // into "Master"
//   mixer.Expose("lowPassFrequency", "Car", MixerParam::LowPassHz);
//   mixer.Expose("attenuation", "Car", MixerParam::VolumeDb);
//   mixer.SetFloat("lowPassFrequency", 1700);                // muffled, as from inside the car
//   source->outputGroup = "Car";
//
// A group's sounds are mixed, filtered (low-pass, then high-pass; each a
// two-pole filter with a cut-off in Hz and a Q), scaled by its volume in dB,
// then added into its parent group, up to "Master". A low-pass at 0.45 of the
// sample rate or above (e.g. 22000 Hz) and a high-pass at 10 Hz or below are
// off. Settings may be changed from the game thread while sound plays.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ravik {

enum class MixerParam { VolumeDb, LowPassHz, LowPassQ, HighPassHz, HighPassQ };

class Mixer {
 public:
  static constexpr const char* kMaster = "Master";

  explicit Mixer(int sampleRate = 44100);

  // False (logged) when the name is taken or the parent is unknown.
  bool AddGroup(const std::string& name, const std::string& parent = kMaster);
  bool HasGroup(std::string_view name) const { return GroupIndex(name) >= 0; }
  int GroupIndex(std::string_view name) const;
  size_t groupCount() const;

  bool Expose(const std::string& param, const std::string& group, MixerParam what);
  // False, and a log line once per name, for a name nothing exposes.
  bool SetFloat(std::string_view param, float value);
  bool GetFloat(std::string_view param, float& value) const;
  void SetGroup(std::string_view group, MixerParam what, float value);
  float GetGroup(std::string_view group, MixerParam what) const;

  // Audio thread: filters and scales one group's stereo block in place and
  // adds it into the parent's block; returns the parent index (-1 for Master).
  int Process(int group, float* stereo, int frames);

 private:
  struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1[2] = {0, 0}, z2[2] = {0, 0};
    bool on = false;
    void Run(float* stereo, int frames);
  };
  struct Group {
    std::string name;
    int parent = -1;
    float volumeDb = 0, lowPassHz = 22000, lowPassQ = 0.70710678f, highPassHz = 10, highPassQ = 0.70710678f;
    bool dirty = true;
    float gain = 1;  // as applied at the end of the last block; ramps to the target
    Biquad lowPass, highPass;
  };
  struct Exposed {
    int group;
    MixerParam what;
  };
  void Apply(Group& g, MixerParam what, float value);
  void Update(Group& g);

  int rate_;
  mutable std::mutex mutex_;
  std::vector<Group> groups_;
  std::map<std::string, Exposed, std::less<>> exposed_;
  std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace ravik
