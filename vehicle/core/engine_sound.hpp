// Zelto_EngineSound: the engine's voice, a looping sound whose pitch follows
// the revs and whose loudness follows the throttle.
//
//   auto* voice = car->AddComponent<Zelto_EngineSound>();   // beside the controller
//   voice->engineClip = content.Sound("engine_loop");        // else a made-up tone
//
// The car controller (or the second model) feeds it every frame through the
// EngineVoice interface. The clip is taken to sound at `clipRpm`.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "vehicle/core/game_links.hpp"

namespace ravik {

class Zelto_EngineSound : public Component, public EngineVoice {
 public:
  std::shared_ptr<AudioClip> engineClip;
  float clipRpm = 1000;  // revs the clip was made at
  float minPitch = 0.5f, maxPitch = 7;
  float idleVolume = 0.35f;  // coasting; full throttle is 1
  float smoothing = 12;      // 1/s towards the new pitch and volume
  std::string outputGroup = "Car";

  void SetEngine(float rpm, float maxRpm, float load, bool running) override;
  AudioSource* source() const { return source_.get(); }
  // A click-free one-second loop of a four-stroke's hum at `clipRpm`.
  static std::shared_ptr<AudioClip> MakeEngineLoop(float clipRpm = 1000);

  void Awake() override;
  void Start() override;

 private:
  Ref<AudioSource> source_;
  float pitch_ = 1, volume_ = 0;
};

}  // namespace ravik
