#include "game/cabin/cabin_controls.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/cabin/power_window.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/event_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

Zelto_CarControllerV3* Zelto_CabinControls::car() const { return object().GetComponent<Zelto_CarControllerV3>(); }

AllCars_Player* Zelto_CabinControls::hub() const { return object().GetComponent<AllCars_Player>(); }

const Arac_Ic_Modifiye* Zelto_CabinControls::Interior() const {
  auto* slots = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  return slots ? slots->CurrentInterior() : nullptr;
}

bool Zelto_CabinControls::ManualInterior() const {
  const Arac_Ic_Modifiye* v = Interior();
  return v && !v->otoGear;
}

void Zelto_CabinControls::Awake() {
  Zelto_CarControllerV3* c = car();
  if (!c) return;
  enabled_ = c->OnControllerEnabled.Connect(this, [this] { Listen(); });
  disabled_ = c->OnControllerDisabled.Connect(this, [this] { StopListening(); });
  // The lever is taken before the clutch goes down: both follow every change.
  gearAction_ = c->gearAction.Connect(this, [this] {
    TakeLever();
    Clutch();
  });
  cabin_ = c->OnCabinFrame.Connect(this, [this] { CabinFrame(); });
  horn_ = c->OnHornFrame.Connect(this, [this] { Horn(); });
  // The high beam shines only while its button is held.
  highBeam_ = c->OnHighBeamFrame.Connect(this, [this] {
    Zelto_CarControllerV3* x = car();
    AllCars_Player* h = hub();
    if (x && h)
      if (cabin::Zelto_Light* far = h->UzunHeadLight.get()) far->HandleUzunBeam(x->isUzunFar);
  });
  lever_ = c->OnLeverFrame.Connect(this, [this] { LeverFrame(); });
}

void Zelto_CabinControls::Start() {
  Zelto_CarControllerV3* c = car();
  if (!c) return;
  // The controller may have been enabled before this component woke.
  if (c->enabled() && c->Vehicle) Listen();
}

void Zelto_CabinControls::OnDestroy() {
  StopListening();
  for (Connection* k : {&enabled_, &disabled_, &gearAction_, &horn_, &cabin_, &lever_, &highBeam_}) k->Disconnect();
}

void Zelto_CabinControls::Listen() {
  EventManager* hub = EventManager::Instance.get();
  if (!hub || gear_.Connected()) return;
  Ref<Zelto_CarControllerV3> c = car();
  gear_ = hub->OnChangeGear.Connect(this, [c](int g) {
    if (auto* x = c.get()) x->GearShiftUpManuel(g);
  });
  dnrp_ = hub->DNRP_OnChangeGear.Connect(this, [c](int g) {
    if (auto* x = c.get()) x->GearShiftUpDNRP(g);
  });
}

void Zelto_CabinControls::StopListening() {
  gear_.Disconnect();
  dnrp_.Disconnect();
}

void Zelto_CabinControls::Clutch() {
  Zelto_CarControllerV3* c = car();
  if (!c) return;
  c->debriyajBas = true;
  // Each change releases the clutch 0.5 s after itself, so a quick second
  // change may see it let up by the first.
  Ref<Zelto_CarControllerV3> keep = c;
  Invoke("DebriyajBool", kClutchHold, [keep] {
    if (auto* x = keep.get()) x->debriyajBas = false;
  });
}

void Zelto_CabinControls::Horn() {
  Zelto_CarControllerV3* c = car();
  if (!c) return;
  AudioSource* src = c->HornSound.get();
  if (c->hornInput) {
    if (!IsInvoking("horn") && !(src && src->isPlaying())) {
      Ref<Zelto_CarControllerV3> keep = c;
      Invoke(
          "horn", kHornDelay,
          [keep] {
            Zelto_CarControllerV3* x = keep.get();
            AudioSource* s = x ? x->HornSound.get() : nullptr;
            if (x && x->hornInput && s && !s->isPlaying()) s->Play();
          },
          /*realTime=*/true);
    }
  } else {
    CancelInvoke("horn");
    if (src && src->isPlaying()) src->Stop();
  }
}

void Zelto_CabinControls::CabinFrame() {
  if (!Interior()) return;  // a car without interior variants has neither foot nor window
  if (ManualInterior()) CheckAyakDebriyaj();
  CheckCamAcma();
}

// The window moves only once the driver's hand is on the switch (the hold
// ramp has reached 1); the motor runs while it does.
void Zelto_CabinControls::CheckCamAcma() {
  Zelto_CarControllerV3* c = car();
  const Arac_Ic_Modifiye* v = Interior();
  if (!c || !v || c->camTimer != 1) return;
  auto* window = dynamic_cast<NEW_RAVIK_OpenWindow*>(v->OnSolCamAcma.get());
  if (!window) return;
  if (window->isOpeningButtonPressed)
    window->OpenWindowContinuous();
  else if (window->isClosingButtonPressed)
    window->CloseWindowContinuous();
  if (AudioSource* motor = c->CamAcmaSound.get(); motor && !motor->isPlaying()) motor->Play();
}

}  // namespace ravik
