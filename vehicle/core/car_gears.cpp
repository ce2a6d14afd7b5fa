// The car controller's engine and gear operations.
#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/game_links.hpp"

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
  // The starter's sound is the audio layer's (engineStartClip); the engine
  // catches at once.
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

void Zelto_CarControllerV3::ChangeGear(int gear) {
  changingGear = true;
  gearValue = gear;
  if (AudioSource* click = gearShiftingSound.get(); click && !click->isPlaying()) click->Play();
  if (Vehicle) {
    drive_->SelectGear(gear, false);
    changingGear = false;
  }
  gearAction();
}

void Zelto_CarControllerV3::GearShiftUp(int) {
  if (!Vehicle || changingGear || gears.empty()) return;
  if (direction == -1) ChangeGear(0);
  else if (currentGear < int(gears.size()) - 1) ChangeGear(currentGear + 1);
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
    case 0: NGear = false; ChangeGear(0); isParkingMode = false; break;
    case 1: NGear = true; direction = 0; isParkingMode = false; break;
    case 2: NGear = false; ChangeGear(-1); isParkingMode = false; break;
    case 3: NGear = true; direction = 0; isParkingMode = true; break;
  }
}

void Zelto_CarControllerV3::SetNeutral(bool on) {
  if (!Vehicle) return;
  NGear = on;
  if (on) direction = 0;
  else ChangeGear(currentGear);
}

}  // namespace ravik
