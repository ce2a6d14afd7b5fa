// Sound in the scene: sources that play clips where their object is, and the
// listener that hears them (usually on the camera).
//
//   auto* engine = car->AddComponent<AudioSource>();
//   engine->clip = content->Sound("engine_idle");
//   engine->loop = true;
//   engine->spatialBlend = 1;          // placed in space; 0 plays flat, as UI sounds do
//   engine->outputGroup = "Car";
//   engine->Play();
//   engine->pitch = 0.8f + rpm / 6000; // read every frame
//   camera->AddComponent<AudioListener>();
//
// A placed source is full volume within `minDistance` and falls off as
// minDistance / distance beyond it, down to its level at `maxDistance`.
// `spatialBlend` below 0.5 plays flat. With `playOnAwake` a source starts
// before its first update (so fields set right after AddComponent count) and
// again whenever it is enabled later; it stops when disabled or destroyed. Only one listener
// is heard: the last one enabled. Without an AudioSystem sources stay silent
// and read as not playing.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace ravik {

class AudioSource : public Cloneable<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 2 is an octave up
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0;  // 0 flat, 1 placed in space
  float minDistance = 1;   // metres
  float maxDistance = 500;
  bool playOnAwake = true;
  std::string outputGroup = "Master";

  AudioSource();
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  float time() const;  // seconds into the clip
  // Game time of the last Play, or a negative number when never played.
  double lastPlayed() const { return lastPlayed_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Voice;
  bool Prepare();
  void Push();
  std::unique_ptr<Voice> voice_;
  bool paused_ = false;
  bool started_ = false;
  double lastPlayed_ = -1;
};

class AudioListener : public Cloneable<AudioListener> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace ravik
