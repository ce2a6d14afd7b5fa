// The car controller's cabin sounds: the sources it makes when it wakes,
// the bus's air brake, the seat-belt warning and the cranking shake.
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/sound_sources.hpp"

namespace ravik {

namespace {
constexpr float kOneShotTail = 0.05f;  // s a finished one-shot lingers before its object goes

// The settings' mixer group for the car's sounds.
std::string CarGroup() {
  // Falls back to "Car" both when there are no settings and when their mixer name is empty, so the
  // result is never an empty group.
  Zelto_Settings* s = Zelto_Settings::Instance();
  return s && !s->audioMixer.empty() ? s->audioMixer : std::string("Car");
}
}  // namespace

// Makes a child object of the car to carry the source, so the sound moves with the car. A null
// clip is accepted: the source is still made and can be given a clip later. With
// destroyAfterPlaying the returned pointer goes stale once the timer fires, so it should not be
// kept raw.
AudioSource* NewSoundSource(Object& car, const SoundSpec& spec, std::shared_ptr<AudioClip> clip) {
  Object* at = car.world().Create(spec.name, &car);
  at->transform().SetLocalPosition(spec.position);
  auto* src = at->AddComponent<AudioSource>();
  src->clip = std::move(clip);
  src->spatialBlend = 1;
  src->minDistance = spec.minDistance;
  src->maxDistance = spec.maxDistance;
  src->volume = spec.volume;
  src->loop = spec.loop;
  src->playOnAwake = false;
  if (!spec.group.empty()) src->outputGroup = spec.group;
  if (spec.playNow && src->clip) src->Play();
  if (spec.destroyAfterPlaying) {
    // A clip of 1.2 s gives a life of 1.25 s; without a clip the life is 0, as there is nothing to
    // wait for.
    const float life = src->clip ? src->clip->length() + kOneShotTail : 0.f;
    // The callback holds a Ref and not the bare pointer, so if the object has already gone by then
    // it finds null and does nothing.
    Ref<Object> keep = at;
    src->Invoke("destroyAfterPlaying", life, [keep] {
      if (Object* o = keep.get()) Destroy(o);
    });
  }
  return src;
}

// Plays on a new source under the given one's object, so the given source keeps its own clip and
// loop undisturbed. Group, distances and volume are taken over from it. A null clip returns before
// any object is made.
void PlayOneShot(AudioSource& on, std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  SoundSpec spec{Cat(on.object().name, " once"), Vec3(0), on.outputGroup, on.minDistance, on.maxDistance, on.volume};
  spec.playNow = true;
  spec.destroyAfterPlaying = true;
  NewSoundSource(on.object(), spec, std::move(clip));
}

// None of these sources asks for playNow, so they stay silent until something plays them. Those
// with an empty group keep the source's default output; the horn and the air brake go to the car's
// group.
void Zelto_CarControllerV3::MakeCabinSources() {
  auto clip = [](std::string_view name) { return Zelto_Settings::ResolveClip(name); };
  const std::string group = CarGroup();
  Object& car = object();
  SoundSpec starter{"Engine Start Mars AudioSource", engineSoundPosition, "", 10, 11};
  starter.loop = true;
  engineStartMarsSound = NewSoundSource(car, starter, clip(engineStartMarsClip));
  SoundSpec window{"Cam Acma AudioSource", engineSoundPosition, "", 10, 11};
  window.loop = true;
  CamAcmaSound = NewSoundSource(car, window, clip(CamAcmaSoundClip));
  if (carType == CarType::otobus) {
    // The air brake sits at the car's origin.
    SoundSpec air{"Air Brake Sound AudioSource", Vec3(0), group, 4, 10};
    // The first clip is only a starting choice, since AirBrake puts in a random one before it
    // plays.
    airbrakeSound = NewSoundSource(car, air, airbrakeClip.empty() ? nullptr : clip(airbrakeClip.front()));
  }
  SoundSpec horn{"Horn Sound AudioSource", engineSoundPosition, group, 5, 10};
  horn.loop = true;
  HornSound = NewSoundSource(car, horn, clip(HornClip));
  SoundSpec belt{"Kemer Sound AudioSource", engineSoundPosition, "", 1.5f, 3};
  belt.loop = true;
  Zelto_Settings* settings = Zelto_Settings::Instance();
  // The belt source is made even without settings, only with no clip.
  KemerSound = NewSoundSource(car, belt, settings ? clip(settings->kemerClip) : nullptr);
}

// One hiss as the brake starts to let go: the first frame the pedal is
// lower than the frame before, and not again until it has stopped falling.
void Zelto_CarControllerV3::AirBrake() {
  if (carType != CarType::otobus) return;
  const float brake = brakeInput;
  // With brake values 0.8, 0.6, 0.4, 0.4, 0.2 the hiss is due at 0.6, held back at 0.4, re-armed
  // by the repeated 0.4 and due again at 0.2.
  if (brake < wasBrake) {
    if (!airbrakePlayed) {
      // An empty list has nothing to pick: the brake simply lets go quietly.
      if (!airbrakeClip.empty()) {
        const int pick = world().random().Range(0, static_cast<int>(airbrakeClip.size()));
        AudioSource* src = airbrakeSound.get();
        if (src && !src->isPlaying()) {
          // If the picked name resolves to no clip, the source plays the one it already has.
          if (auto c = Zelto_Settings::ResolveClip(airbrakeClip[static_cast<size_t>(pick)])) src->clip = c;
          src->Play();
        }
      }
      // Set even when nothing sounded, because the list was empty or the source busy, so the same
      // release is not tried again on the next frame.
      airbrakePlayed = true;
    }
  } else {
    airbrakePlayed = false;
  }
  wasBrake = brake;
}

// The warning starts and a single tick is laid over it from a source of its own; StopKemerSound
// gives the same tick as the warning ends.
void Zelto_CarControllerV3::PlayKemerSound() {
  AudioSource* src = KemerSound.get();
  if (!src) return;
  src->Play();
  if (Zelto_Settings* s = Zelto_Settings::Instance()) PlayOneShot(*src, Zelto_Settings::ResolveClip(s->kemerTikSes));
}

void Zelto_CarControllerV3::StopKemerSound() {
  AudioSource* src = KemerSound.get();
  if (!src) return;
  src->Stop();
  if (Zelto_Settings* s = Zelto_Settings::Instance()) PlayOneShot(*src, Zelto_Settings::ResolveClip(s->kemerTikSes));
}

// A nonzero startCoroutine means a shake is already waiting, so a further call is ignored and the
// first call's value stands.
void Zelto_CarControllerV3::CheckSarsinti(float value) {
  if (startCoroutine != 0) return;
  // The controller is passed as a parameter and not captured: the lambda object is gone after this
  // statement, while parameters are copied into the coroutine's frame and outlive the wait.
  startCoroutine = StartRoutine([](Zelto_CarControllerV3* self, float seconds) -> Routine {
    co_await Wait::Seconds(kShakeAfter);
    // The shake component is looked up on first need and kept in vibration for later calls.
    if (!self->vibration.get())
      if (auto* shake = self->object().GetComponent<EngineShake>()) self->vibration = dynamic_cast<Component*>(shake);
    if (auto* shake = dynamic_cast<EngineShake*>(self->vibration.get()))
      shake->TriggerEngineVibration(seconds, kShakeIntensity);
    // Without this reset no later call could start another shake.
    self->startCoroutine = 0;
  }(this, value));
}

// Covers both stages: a shake still waiting is cancelled before it begins, and one already running
// is stopped. The id is cleared by hand because a stopped routine never reaches its own reset.
void Zelto_CarControllerV3::CheckStopSarsinti() {
  if (startCoroutine != 0) {
    StopRoutine(startCoroutine);
    startCoroutine = 0;
  }
  if (!vibration.get())
    if (auto* shake = object().GetComponent<EngineShake>()) vibration = dynamic_cast<Component*>(shake);
  if (auto* shake = dynamic_cast<EngineShake*>(vibration.get())) shake->StopEngineVibration();
}

}  // namespace ravik
