// The cabin's gear lever leaning with each shift, and the driver's left foot
// on the clutch.
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/cabin/cabin_controls.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
const AllCars_Player::elSinyal_Class* ReachOf(const AllCars_Player* hub, int interior) {
  if (!hub || interior < 0 || interior >= static_cast<int>(hub->ElSinyal_Class.size())) return nullptr;
  return &hub->ElSinyal_Class[static_cast<size_t>(interior)];
}

void TurnTowards(Object& lever, const Ref<Object>& pose, float share) {
  if (Object* p = pose.get())
    lever.transform().SetRotation(Slerp(lever.transform().rotation(), p->transform().rotation(), share));
}
}  // namespace

// After each change on a manual cabin: the lever is taken from the hub the
// first time, and asked to lean.
void Zelto_CabinControls::TakeLever() {
  Zelto_CarControllerV3* c = car();
  if (!c || !ManualInterior()) return;
  if (!c->vitesModel.get()) {
    auto* slots = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
    if (const auto* reach = ReachOf(hub(), slots ? slots->aracIcModifiyeID : -1)) c->vitesModel = reach->vitesModel;
  }
  c->isShifting = true;
}

// A tilt step starts every frame until the first one, 0.35 s on, settles the
// lever and clears the request: it leans over 0.35 s and settles over the next.
void Zelto_CabinControls::LeverFrame() {
  Zelto_CarControllerV3* c = car();
  if (c && c->isShifting && ManualInterior()) StartRoutine(PlayShiftAnimation(c->currentGear));
}

Routine Zelto_CabinControls::PlayShiftAnimation(int value) {
  Zelto_CarControllerV3* c = car();
  if (!c || !c->vitesModel.get()) co_return;
  auto* slots = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  const auto* reach = ReachOf(hub(), slots ? slots->aracIcModifiyeID : -1);
  if (!reach) co_return;
  // Copied: the hub's list may change while this waits.
  const AllCars_Player::elSinyal_Class poses = *reach;
  Ref<Zelto_CarControllerV3> keep = c;
  TurnTowards(*c->vitesModel.get(), value < 1 ? poses.vitesGeri : poses.vitesIleri, kLeverLean);
  co_await Wait::Seconds(kLeverHold);
  if (!(c = keep.get())) co_return;
  if (Object* lever = c->vitesModel.get()) TurnTowards(*lever, poses.vitesNormal, kLeverLean);
  c->isShifting = false;
}

void Zelto_CabinControls::CheckAyakDebriyaj() {
  Zelto_CarControllerV3* c = car();
  AllCars_Player* h = hub();
  if (!c || !h) return;
  Object* foot = h->DebriyajAyak.get();
  Object* pose = (c->debriyajBas ? h->depriyajBasma : h->depriyajNormal).get();
  if (!foot || !pose) return;
  const float share = Clamp01(Time::deltaTime() * kFootRate);
  Transform& f = foot->transform();
  const Transform& p = pose->transform();
  f.SetPositionAndRotation(Lerp(f.position(), p.position(), share), Slerp(f.rotation(), p.rotation(), share));
}

}  // namespace ravik
