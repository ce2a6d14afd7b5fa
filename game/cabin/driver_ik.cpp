/*
 * Every reach passes through Request, which refuses it or picks the target and guide of the active
 * hand set and starts ReachRoutine. That coroutine moves the IK constraint's target object over
 * many frames, waits at the switch and brings it home. The three moving flags act as one lock
 * between reaches: the routine raises its own and lowers it on leaving. Parking the gear hand is a
 * separate path, run once by a timer from Start or called directly.
 */
#include "game/cabin/driver_ik.hpp"

#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
Object* At(const std::vector<Ref<Object>>& list, int i) {
  if (list.empty()) return nullptr;
  // An index outside the list falls back to the first entry, so with three entries index 5 gives
  // entry 0; only an empty list, or an entry that refers to nothing, gives null.
  return (i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : list.front()).get();
}

// One frame of the hand's travel towards `to` (and the guide's towards `g`).
void StepTowards(Transform& t, const Transform& to, Object* guide, Object* g, float k) {
  t.SetPosition(Lerp(t.position(), to.position(), k));
  t.SetRotation(Slerp(t.rotation(), to.rotation(), k));
  if (guide && g) guide->transform().SetPosition(Lerp(guide->transform().position(), g->transform().position(), k));
}
}  // namespace

void NEW_RAVIK_Player_IKController::Start() {
  if (!yeniModifiye.get()) yeniModifiye = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  if (!carController.get()) carController = object().GetComponent<Zelto_CarControllerV3>();
  // The list is looked at only now: one that is still empty here gets no timed parking.
  if (!handlePosList.empty()) Invoke("SetSteerHandle_Pos", kFirstPlace, [this] { SetSteerHandle_Pos(); });
}

const NEW_RAVIK_Player_IKController::HandlePos* NEW_RAVIK_Player_IKController::Current() const {
  const NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  // Without a slot model the first cabin's entry is used.
  const int i = m ? m->aracIcModifiyeID : 0;
  if (i < 0 || i >= static_cast<int>(handlePosList.size())) return nullptr;
  return &handlePosList[static_cast<size_t>(i)];
}

void NEW_RAVIK_Player_IKController::SetSteerHandle_Pos() {
  const HandlePos* h = Current();
  const Zelto_CarControllerV3* car = carController.get();
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  if (!h || !m) return;
  if (h->elKonum_EL1.get() && h->elKonum_EL2.get()) {
    // A car without a controller counts as driving with set 1, here and in the requests.
    const bool set1 = !car || car->car_1_Active;
    if (Object* at = At(set1 ? h->vitesPos_EL1 : h->vitesPos_EL2, m->VitesID)) SetSteerHandle(*at);
  }
  if (const Arac_Ic_Modifiye* v = m->CurrentInterior(); v && v->originalSag_EL2_Konum.get())
    originalPos = v->originalSag_EL2_Konum;
}

void NEW_RAVIK_Player_IKController::SetSteerHandle(Object& at) {
  Object* hand = originalVitesPos.get();
  if (!hand) return;
  // Detached first so that the pose is set with no parent in play, then hung under the knob's pose
  // so that the hand moves with it.
  hand->transform().SetParent(nullptr);
  hand->transform().SetPositionAndRotation(at.transform().position(), at.transform().rotation());
  hand->transform().SetParent(&at.transform());
}

void NEW_RAVIK_Player_IKController::Open_hazard() {
  if (Request(Reach::Hazard, kHold)) {
    const Zelto_CarControllerV3* car = carController.get();
    if (!car || car->car_1_Active) Log::Info("VER BABBA");
  }
}

void NEW_RAVIK_Player_IKController::Open_StartEngine(float value) {
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  const Arac_Ic_Modifiye* v = m ? m->CurrentInterior() : nullptr;
  // A manual cabin's key is held for the whole crank; an automatic one only turns.
  Request(Reach::Start, v && !v->otoGear ? value : kHold);
}

void NEW_RAVIK_Player_IKController::Open_LightEngine() { Request(Reach::Light, kHold); }

bool NEW_RAVIK_Player_IKController::Request(Reach kind, float hold) {
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  const Arac_Ic_Modifiye* v = m ? m->CurrentInterior() : nullptr;
  // Either set's constraint is enough to pass, and the light reach skips this test. The routine
  // checks the constraint of the set really in use, so true means a reach was started, not that
  // the hand will move.
  if (kind != Reach::Light && (!v || (!v->SagEltwoBoneIK_EL1.get() && !v->VitestwoBoneIK_EL2.get()))) return false;
  const HandlePos* h = Current();
  if (!h || reaching()) return false;
  const Zelto_CarControllerV3* car = carController.get();
  const bool set1 = !car || car->car_1_Active;
  Ref<Object> target = kind == Reach::Hazard  ? (set1 ? h->hazardPos_EL1 : h->hazardPos_EL2)
                       : kind == Reach::Start ? (set1 ? h->startEnginePos_EL1 : h->startEnginePos_EL2)
                                              : (set1 ? h->lightPos_EL1 : h->lightPos_EL2);
  Ref<Object> guide = set1 ? h->elKonum_EL1 : h->elKonum_EL2;
  if (!target.get() || !guide.get()) return false;
  StartRoutine(ReachRoutine(target, guide, set1 ? h->elKonum1_EL1 : h->elKonum1_EL2,
                            set1 ? h->elKonum2_EL1 : h->elKonum2_EL2, set1, kind, hold));
  return true;
}

// The references are taken by value because the coroutine outlives the call that starts it, and
// they are resolved again after each wait, since an object may have gone meanwhile.
Routine NEW_RAVIK_Player_IKController::ReachRoutine(Ref<Object> target, Ref<Object> guide, Ref<Object> guideRest,
                                                    Ref<Object> guideReach, bool set1, Reach kind, float hold) {
  // Bound to the member for this kind of reach. Each way out must lower it, because a flag left up
  // would make Request refuse all later reaches.
  bool& flag = kind == Reach::Hazard ? isMovingToHazard : kind == Reach::Start ? isMovingToStart : isMovingToLight;
  flag = true;
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  const Arac_Ic_Modifiye* v = m ? m->CurrentInterior() : nullptr;
  TwoBoneIK* ik = v ? (set1 ? v->SagEltwoBoneIK_EL1.get() : v->VitestwoBoneIK_EL2.get()) : nullptr;
  Object* hand = ik ? ik->target.get() : nullptr;
  const HandlePos* h = Current();
  if (!hand || !h || !target.get()) {
    flag = false;
    co_return;
  }
  Ref<Object> handRef = hand;
  Transform* back = set1 ? hand->transform().parent() : nullptr;
  Ref<Object> backRef = back ? &back->object() : nullptr;
  // Set 2 ends up under the current gear knob's pose, whereas set 1 goes back to the parent it had
  // before the reach.
  if (!set1)
    if (Object* at = At(h->vitesPos_EL2, m->VitesID)) backRef = at;
  // Where the hand travels to, as opposed to backRef, which is only its final parent.
  Ref<Object> home = h->original_2_SagElKonum.get() ? h->original_2_SagElKonum
                     : set1                         ? (v ? v->originalPos_EL1 : Ref<Object>())
                                                    : Ref<Object>(At(h->vitesPos_EL2, m->VitesID));
  hand->transform().SetParent(target->transform().parent());
  // False as soon as either object is gone, which ends the loop and also makes the dereferences in
  // its body valid.
  auto far = [&](const Ref<Object>& to) {
    Object* x = handRef.get();
    Object* t = to.get();
    return x && t && glm::distance(x->transform().position(), t->transform().position()) > kArrive;
  };
  while (far(target)) {
    // Each step covers a share of what remains, so the hand slows down as it nears: with a speed
    // of 10 and frames of 0.02 s, 1 m shrinks to 0.8, then 0.64. Such steps need not land exactly,
    // hence the arrival distance.
    StepTowards(handRef->transform(), target->transform(), guide.get(), guideReach.get(),
                Clamp01(moveSpeed * Time::deltaTime()));
    co_await Wait::NextFrame();
  }
  co_await Wait::Seconds(hold);
  // Without a home pose the hand skips the journey back and is only given its parent again.
  if (Object* x = handRef.get(); x && home.get()) {
    x->transform().SetParent(home->transform().parent());
    while (far(home)) {
      StepTowards(handRef->transform(), home->transform(), guide.get(), guideRest.get(),
                  Clamp01(moveSpeed * Time::deltaTime()));
      co_await Wait::NextFrame();
    }
  }
  if (Object* x = handRef.get()) x->transform().SetParent(backRef.get() ? &backRef->transform() : nullptr);
  // Lowered last, so no new reach can start while this one still moves the hand.
  flag = false;
}

}  // namespace ravik
