// The car's sound sources: each is a child object of the car, placed where
// the sound comes from, with its own distances, loudness and mixer group.
//
//   SoundSpec spec{"Horn Sound AudioSource", {0, 0.5f, 1.5f}, "Car", 5, 10};
//   spec.loop = true;
//   AudioSource* horn = NewSoundSource(car, spec, Zelto_Settings::ResolveClip("horn_car_loop"));
//   PlayOneShot(*horn, click);          // a click beside the horn, gone once heard
//
// A source made with `destroyAfterPlaying` removes its object once the clip
// has run (game time), and at once when it has no clip.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace ravik {

class Object;
class AudioSource;
class AudioClip;

struct SoundSpec {
  std::string name;
  Vec3 position{0};       // local to the car
  std::string group;      // mixer group; empty plays straight into the master
  float minDistance = 1;  // m, full loudness within
  float maxDistance = 500;
  float volume = 1;
  bool loop = false;
  bool playNow = false;
  bool destroyAfterPlaying = false;
};

AudioSource* NewSoundSource(Object& car, const SoundSpec& spec, std::shared_ptr<AudioClip> clip);
// Plays `clip` once from where `on` stands, with its distances and group,
// leaving `on` itself as it was (a loop keeps going).
void PlayOneShot(AudioSource& on, std::shared_ptr<AudioClip> clip);

}  // namespace ravik
