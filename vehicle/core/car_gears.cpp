// The car controller's engine and gear operations.
#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "vehicle/core/car_controller.hpp"
#include "engine/anim/animation.hpp"
#include "engine/core/world.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/sound_sources.hpp"

namespace ravik {

void Zelto_CarControllerV3::StartEngine() {
  if (Vehicle && !engineRunning) StartEngineDelayed();
}

void Zelto_CarControllerV3::StartEngine(bool instantStart) {
  if (instantStart) {
    fuelInput = 1;
    engineRunning = true;
    engineRPM = std::max(engineRPM, minEngineRPM);
  } else {
    StartEngineDelayed();
  }
}

void Zelto_CarControllerV3::StartEngineDelayed() {
  if (!Vehicle || engineRunning) return;
  // The engine catches at once; its start sounds on from a source of its
  // own that goes when the clip has played.
  SoundSpec spec{"Engine Start AudioSource", engineSoundPosition, "", 2, 3};
  spec.playNow = true;
  spec.destroyAfterPlaying = true;
  engineStartSound = NewSoundSource(object(), spec, Zelto_Settings::ResolveClip(engineStartClip));
  engineRunning = true;
  fuelInput = 1;
  engineRPM = std::max(engineRPM, minEngineRPM);
}

void Zelto_CarControllerV3::KillEngine() {
  if (!Vehicle) return;
  fuelInput = 0;
  engineRunning = false;
}

void Zelto_CarControllerV3::KillOrStartEngine() {
  if (auto* hub = dynamic_cast<CarHubLink*>(carPlayer.get())) hub->StartEngine(engineRunning);
  if (!Vehicle) return;
  if (engineRunning) {
    fuelInput = 0;
    engineRunning = false;
  } else {
    StartEngineDelayed();
  }
}

void Zelto_CarControllerV3::ChangeGear(int gear) { StartRoutine(GearChange(gear)); }

namespace {
// Where the cabin's "Vites" blend stands for a gear index (-1 reverse,
// 0 first, ...): reverse and first share a slot; past index 5 it rests at 0.
float VitesTarget(int gear) {
  switch (gear) {
    case -1:
    case 0:
      return -0.5f;
    case 1:
      return 1.5f;
    case 2:
      return 2.0f;
    case 3:
      return 2.5f;
    case 4:
      return 3.0f;
    case 5:
      return 3.5f;
    default:
      return 0;
  }
}
constexpr float kVitesBlend = 0.5f;  // s the cabin's blend takes to the new gear
}  // namespace

// The gear takes effect at once; the cabin follows once the shift delay has
// passed: the "Vites" blend, then gearAction (the clutch foot and the lever).
Routine Zelto_CarControllerV3::GearChange(int gear) {
  changingGear = true;
  gearValue = gear;
  // A car without a gear-shift sound changes gear all the same.
  if (AudioSource* click = gearShiftingSound.get(); click && !click->isPlaying()) click->Play();
  if (Vehicle) {
    drive_->SelectGear(gear, false);
    changingGear = false;
  }
  if (gearShiftingDelay > 0) co_await Wait::Seconds(gearShiftingDelay);
  if (Animator* a = Radyoanimator.get(); a && a->object().activeInHierarchy())
    StartRoutine(BlendTreeTransition(Radyoanimator, "Vites", VitesTarget(gear), kVitesBlend));
  gearAction();
}

Routine Zelto_CarControllerV3::BlendTreeTransition(Ref<Animator> animator, std::string parameter, float target,
                                                   float duration) {
  Animator* a = animator.get();
  if (!a) co_return;
  const float from = a->GetFloat(parameter);
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += Time::deltaTime();
    a->SetFloat(parameter, from + (target - from) * Clamp01(elapsed / duration));
    co_await Wait::NextFrame();
    if (!(a = animator.get())) co_return;
  }
  a->SetFloat(parameter, target);
}

void Zelto_CarControllerV3::GearShiftUp(int) {
  if (!Vehicle || changingGear || gears.empty()) return;
  if (direction == -1)
    ChangeGear(0);
  else if (currentGear < int(gears.size()) - 1)
    ChangeGear(currentGear + 1);
}

void Zelto_CarControllerV3::GearShiftDown() {
  if (!Vehicle || changingGear) return;
  if (direction == -1) return;
  ChangeGear(currentGear - 1);
}

void Zelto_CarControllerV3::GearShiftTo(int gear) {
  if (!Vehicle) return;
  if (gear < -1 || gear >= int(gears.size())) return;
  if (gear == currentGear && direction != -1) return;
  ChangeGear(gear);
}

void Zelto_CarControllerV3::GearShiftUpManuel(int leverPosition) {
  if (!Vehicle) return;
  ChangeGear(leverPosition - 1);
}

void Zelto_CarControllerV3::GearShiftUpDNRP(int lever) {
  semiAutomaticGear = true;
  if (!Vehicle || lever < 0 || lever > 3) return;
  autoReverse = false;  // the lever chooses the direction from now on
  switch (lever) {
    case 0:
      NGear = false;
      ChangeGear(0);
      isParkingMode = false;
      break;
    case 1:
      NGear = true;
      direction = 0;
      isParkingMode = false;
      break;
    case 2:
      NGear = false;
      ChangeGear(-1);
      isParkingMode = false;
      break;
    case 3:
      NGear = true;
      direction = 0;
      isParkingMode = true;
      break;
  }
}

void Zelto_CarControllerV3::SetNeutral(bool on) {
  if (!Vehicle) return;
  NGear = on;
  if (on)
    direction = 0;
  else
    ChangeGear(currentGear);
}

}  // namespace ravik
