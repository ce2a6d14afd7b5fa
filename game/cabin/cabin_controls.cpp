#include "game/cabin/cabin_controls.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "game/flow/event_hub.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/settings.hpp"

namespace ravik {

namespace {
constexpr float kHornMinDistance = 5, kHornMaxDistance = 10;  // m
}

Zelto_CarControllerV3* Zelto_CabinControls::car() const {
  return object().GetComponent<Zelto_CarControllerV3>();
}

void Zelto_CabinControls::Awake() {
  Zelto_CarControllerV3* c = car();
  if (!c) return;
  enabled_ = c->OnControllerEnabled.Connect(this, [this] { Listen(); });
  disabled_ = c->OnControllerDisabled.Connect(this, [this] { StopListening(); });
  gearAction_ = c->gearAction.Connect(this, [this] { Clutch(); });
  horn_ = c->OnHornFrame.Connect(this, [this] { Horn(); });
}

void Zelto_CabinControls::Start() {
  Zelto_CarControllerV3* c = car();
  if (!c) return;
  // The controller may have been enabled before this component woke.
  if (c->enabled() && c->Vehicle) Listen();
  if (!c->HornClip.empty()) {
    if (auto clip = Zelto_Settings::ResolveClip(c->HornClip)) {
      auto* src = object().AddComponent<AudioSource>();
      src->clip = clip;
      src->loop = true;
      src->minDistance = kHornMinDistance;
      src->maxDistance = kHornMaxDistance;
      HornSound = src;
    }
  }
}

void Zelto_CabinControls::OnDestroy() {
  StopListening();
  enabled_.Disconnect();
  disabled_.Disconnect();
  gearAction_.Disconnect();
  horn_.Disconnect();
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
  AudioSource* src = HornSound.get();
  if (c->hornInput) {
    if (!IsInvoking("horn") && !(src && src->isPlaying())) {
      Ref<Zelto_CarControllerV3> keep = c;
      Invoke("horn", kHornDelay, [this, keep] {
        AudioSource* s = HornSound.get();
        if (keep.get() && keep->hornInput && s && !s->isPlaying()) s->Play();
      }, /*realTime=*/true);
    }
  } else {
    CancelInvoke("horn");
    if (src && src->isPlaying()) src->Stop();
  }
}

}  // namespace ravik
