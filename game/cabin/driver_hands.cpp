/*
 * Each hands step picks the hand set for the speed, runs three timed reaches (horn, stalk,
 * window), then eases the IK weights by steering angle. The flags, timers and states of the
 * reaches live on the car controller, so this component holds nothing but its connection. Order
 * matters: the steps share IK targets and weights, and a later step overwrites or pulls on what an
 * earlier one wrote in the same frame. A missing slot model, cabin or hand animator ends the frame
 * before any reach advances.
 */
#include "game/cabin/driver_hands.hpp"

#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
using Car = Zelto_CarControllerV3;
using Reach = AllCars_Player::elSinyal_Class;

Object* TargetOf(const Ref<TwoBoneIK>& ik) { return ik.get() ? ik->target.get() : nullptr; }

void SetWeight(const Ref<TwoBoneIK>& ik, float w) {
  if (TwoBoneIK* k = ik.get()) k->targetRotationWeight = w;
}
float WeightOf(const Ref<TwoBoneIK>& ik) { return ik.get() ? ik->targetRotationWeight : 0.f; }

// Puts a hand target between two poses: position in a line, rotation on the arc.
void Blend(Object* hand, Object* parent, Object* from, Object* to, float f, bool reparent = true) {
  // A missing hand or end pose leaves the hand untouched, so callers may pass a null rest, as
  // happens when the hub has no reach record for the cabin.
  if (!hand || !from || !to) return;
  // The parent changes before the pose is written, so the pose set last is the one that holds. A
  // null parent detaches the hand.
  if (reparent) hand->transform().SetParent(parent ? &parent->transform() : nullptr);
  hand->transform().SetPositionAndRotation(Lerp(from->transform().position(), to->transform().position(), f),
                                           Slerp(from->transform().rotation(), to->transform().rotation(), f));
}

void Guide(Object* guide, Object* from, Object* to, float f) {
  if (guide && from && to)
    guide->transform().SetPosition(Lerp(from->transform().position(), to->transform().position(), f));
}
// Starts from the guide's current position, unlike Guide, so calls on successive frames compound:
// two calls with f = 0.5 leave a quarter of the way, not half.
void GuideTowards(Object* guide, Object* to, float f) {
  if (guide && to) guide->transform().SetPosition(Lerp(guide->transform().position(), to->transform().position(), f));
}
void TurnStalk(Object* stalk, Object* from, Object* to, float f) {
  if (stalk && from && to)
    stalk->transform().SetRotation(Slerp(from->transform().rotation(), to->transform().rotation(), f));
}
void Show(const Ref<Object>& o, bool on) {
  if (Object* x = o.get()) x->SetActive(on);
}
}  // namespace

Zelto_CarControllerV3* Zelto_DriverHands::car() const { return object().GetComponent<Car>(); }

void Zelto_DriverHands::Awake() {
  // Connects only if the controller is already on this object; otherwise Frame runs only when
  // called directly.
  if (Car* c = car()) hands_ = c->OnHandsFrame.Connect(this, [this] { Frame(); });
}

// The connected lambda captures this component, so it must be cut before the component goes.
void Zelto_DriverHands::OnDestroy() { hands_.Disconnect(); }

void Zelto_DriverHands::Frame() {
  Car* c = car();
  // The controller's own link is tried first; if it is empty or of another type, the component on
  // the car is used.
  auto* slots = c ? dynamic_cast<NEW_RAVIK_Yeni_Modifiye_2*>(c->yeniModifiye.get()) : nullptr;
  if (!slots) slots = c ? c->object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>() : nullptr;
  if (!c || !slots) return;
  auto* hub = c->object().GetComponent<AllCars_Player>();
  if (hub && hub->inRoom && !c->EL1_SagEl_TWOBONE_IK.get()) return;
  const Arac_Ic_Modifiye* v = slots->CurrentInterior();
  if (!v) return;
  const float dt = Time::deltaTime();

  // 2. The hand set by speed.
  const bool one = std::fabs(c->speed) < kSetTwoFrom;
  // The speed's size decides, so reversing counts too, and exactly 80 takes set 2. The choice is
  // published on the controller, where the right-hand reaches read car_1_Active.
  c->karakterAnim = one ? v->steerAnim_EL1 : v->steerAnim_EL2;
  c->kornaPos = one ? v->kornaPos_EL1 : v->kornaPos_EL2;
  c->originalPos = one ? v->originalPos_EL1 : v->originalPos_EL2;
  c->car_1_Active = one;
  // A cabin with one hand mesh for both sets leaves it shown.
  if (v->Suren_El1.get() != v->Suren_El2.get()) {
    Show(v->Suren_El1, one);
    Show(v->Suren_El2, !one);
  }
  Animator* anim = c->karakterAnim.get();
  // Without a hand animator the frame ends here: the set has been switched, but running reaches
  // keep their timers and states as they are.
  if (!anim) return;
  const int interior = slots->aracIcModifiyeID;
  // Null without a hub or with an index outside its list. The stalk and window steps are then
  // skipped, and the horn hand returns to the cabin's own rest pose.
  const Reach* r = hub && interior >= 0 && interior < static_cast<int>(hub->ElSinyal_Class.size())
                       ? &hub->ElSinyal_Class[static_cast<size_t>(interior)]
                       : nullptr;
  // The resting weight that each reach eases back to when it ends.
  const float ow = c->originalWeight;

  // 3. The horn hand.
  {
    Object* h1 = TargetOf(c->EL1_SagEl_TWOBONE_IK);
    Object* h2 = TargetOf(c->EL2_SolSinyal_TWOBONE_IK);
    Object* horn = c->kornaPos.get();
    Object* rest = c->originalPos.get();
    // The active flag latches a press, so even a short tap plays the full way out, touches the
    // horn and comes back. A press during the return is taken up only once that return has cleared
    // the flag.
    if (c->isKorna && !c->isKornaActive) {
      c->isKornaActive = true;
      c->kornaTimer = 0;
      c->kornaState = Car::KornaState::MovingToHorn;
    }
    if (c->isKornaActive) {
      c->kornaTimer += dt;
      const float t = c->kornaTimer;
      auto atHorn = [&] {
        SetWeight(c->EL1_SagEl_TWOBONE_IK, 1);
        SetWeight(c->EL2_SolSinyal_TWOBONE_IK, 1);
        // With the horn as both ends the blend pins the hand to it, and as its parent makes the
        // hand follow it while the wheel turns.
        Blend(h1, horn, horn, horn, 1);
        Blend(h2, horn, horn, horn, 1);
        if (!c->isKorna) {
          c->kornaState = Car::KornaState::Returning;
          c->kornaTimer = 0;
        }
      };
      switch (c->kornaState) {
        case Car::KornaState::MovingToHorn:
          if (t < kHornMove) {
            const float f = t / kHornMove;
            Blend(h1, horn, rest, horn, f);
            Blend(h2, horn, rest, horn, f);
            // Rises from the resting weight to 1 along with the travel: with a resting weight of
            // 0.5, 0.1 s in gives f = 0.5 and a weight of 0.75.
            SetWeight(c->EL1_SagEl_TWOBONE_IK, ow + f * (1 - ow));
            SetWeight(c->EL2_SolSinyal_TWOBONE_IK, ow + f * (1 - ow));
          } else {
            if (c->isKorna) c->kornaState = Car::KornaState::AtHorn;
            atHorn();
          }
          break;
        case Car::KornaState::AtHorn:
          atHorn();
          break;
        case Car::KornaState::Returning: {
          Object* rest1 = r ? r->EL1_solDireksiyonKonum_orjinal.get() : rest;
          // There is no fallback for the second set: with a null rest its blends do nothing, and
          // only its weight eases back.
          Object* rest2 = r ? r->EL2_solDireksiyonKonum_orjinal.get() : nullptr;
          if (t < kHornBack) {
            const float f = t / kHornBack;
            Blend(h1, rest1, horn, rest1, f);
            Blend(h2, rest2, horn, rest2, f);
            SetWeight(c->EL1_SagEl_TWOBONE_IK, 1 + f * (ow - 1));
            SetWeight(c->EL2_SolSinyal_TWOBONE_IK, 1 + f * (ow - 1));
          } else {
            SetWeight(c->EL1_SagEl_TWOBONE_IK, ow);
            SetWeight(c->EL2_SolSinyal_TWOBONE_IK, ow);
            Blend(h1, rest1, rest1, rest1, 1);
            Blend(h2, rest2, rest2, rest2, 1);
            c->isKornaActive = false;
            c->kornaTimer = 0;
          }
          break;
        }
      }
    }
  }

  // This is the same target the horn step moves as h2, so a stalk or window reach running in the
  // same frame has the last word on its pose.
  Object* l2 = TargetOf(c->EL2_SolSinyal_TWOBONE_IK);
  Object* l1 = TargetOf(c->EL1_SolSinyal_TWOBONE_IK);
  Object* rest2 = r ? r->EL2_solDireksiyonKonum_orjinal.get() : nullptr;
  Object* rest1 = v->El1_sinyalOrjinalKonum.get();
  auto bothWeights = [&](float w) {
    SetWeight(c->EL1_SolSinyal_TWOBONE_IK, w);
    SetWeight(c->EL2_SolSinyal_TWOBONE_IK, w);
  };

  // 4. The stalk hand.
  if (r) {
    Object* pose1 = r->solEl_sinyalEl_Konum.get();
    // The second set borrows the first set's stalk pose when it has none of its own.
    Object* pose2 = r->solEl2_sinyalEl_Konum.get() ? r->solEl2_sinyalEl_Konum.get() : pose1;
    auto guides = [&](float f) {
      if (r->EL1_Yetismedi) Guide(r->solEL1_Obje.get(), r->solEl1_Konum1Orjinal.get(), r->ileri_solEl1_Konum.get(), f);
      if (r->EL2_Yetismedi) Guide(r->solEL2_Obje.get(), r->solEl2_Konum1Orjinal.get(), r->ileri_solEl2_Konum.get(), f);
      TurnStalk(r->sinyalKolu.get(), r->solEl_kapaliSinyal.get(), r->solEl_sagSinyal.get(), f);
    };
    if (c->isSinyal && !c->isSinyalActive) {
      c->isSinyalActive = true;
      c->SinyalTimer = 0;
      c->sinyalState = Car::SinyalState::MovingToSinyal;
    }
    if (c->isSinyalActive) {
      c->SinyalTimer += dt;
      const float t = c->SinyalTimer;
      // Past the outward 0.4 s the timer alone keeps the hand in the holding branch. Letting go
      // early does not cut the way out short, as isSinyal is looked at only after it.
      if (c->sinyalState != Car::SinyalState::Returning) {
        if (t < kReachMove) {
          const float f = t / kReachMove;
          guides(f);
          Blend(l2, pose2, rest2, pose2, f);
          Blend(l1, rest1, rest1, pose1, f);
          bothWeights(ow + f * (1 - ow));
        } else if (c->isSinyal) {
          c->sinyalState = Car::SinyalState::AtSinyal;
          Blend(l2, pose2, pose2, pose2, 1);
          Blend(l1, rest1, pose1, pose1, 1);
          bothWeights(1);
        } else {
          // No pose is written here in the frame of the switch; the return starts on the next one
          // with a fresh timer.
          c->sinyalState = Car::SinyalState::Returning;
          c->SinyalTimer = 0;
        }
      } else if (t < kReachBack) {
        const float f = t / kReachBack;
        // Running the fraction backwards retraces the outward path: at f = 0.25 the guides and the
        // stalk are still three quarters of the way out.
        guides(1 - f);
        Blend(l2, rest2, pose2, rest2, f);
        Blend(l1, rest1, pose1, rest1, f);
        bothWeights(1 + f * (ow - 1));
      } else {
        Blend(l2, rest2, rest2, rest2, 1);
        Blend(l1, rest1, rest1, rest1, 1);
        bothWeights(ow);
        c->isSinyalActive = false;
        c->SinyalTimer = 0;
      }
    }
  }

  // 5. The window hand.
  if (r && r->solEl_camEl_Konum.get()) {
    Object* sw = r->solEl_camEl_Konum.get();
    if (c->isCam && !c->isCamActive) {
      c->isCamActive = true;
      c->CamTimer = 0;
      c->camState = Car::CamState::MovingToCam;
    }
    if (c->isCamActive) {
      c->CamTimer += dt;
      const float t = c->CamTimer;
      if (c->camState != Car::CamState::Returning) {
        if (t < kReachMove) {
          const float f = t / kReachMove;
          // Eases from the current weight rather than the resting one, so it compounds: from 0.5,
          // f = 0.5 gives 0.75, and a following f = 0.75 gives about 0.94.
          for (const Ref<TwoBoneIK>* ik : {&c->EL1_SolSinyal_TWOBONE_IK, &c->EL2_SolSinyal_TWOBONE_IK})
            SetWeight(*ik, WeightOf(*ik) + f * (1 - WeightOf(*ik)));
          GuideTowards(r->solEL1_Obje.get(), r->solEl1_Konum2.get(), f);
          GuideTowards(r->solEL2_Obje.get(), r->solEl2_Konum2.get(), f);
          // The hand travels without a parent here and is hung under its rest again only when the
          // return is over.
          Blend(l2, nullptr, rest2, sw, f);
          Blend(l1, nullptr, rest1, sw, f);
        } else if (c->isCam) {
          c->camState = Car::CamState::AtCam;
          Blend(l2, nullptr, sw, sw, 1);
          Blend(l1, nullptr, sw, sw, 1);
        } else {
          c->camState = Car::CamState::Returning;
          c->CamTimer = 0;
        }
      } else if (t < kReachBack) {
        const float f = t / kReachBack;
        GuideTowards(r->solEL1_Obje.get(), r->solEl1_Konum1Orjinal.get(), f);
        GuideTowards(r->solEL2_Obje.get(), r->solEl2_Konum1Orjinal.get(), f);
        Blend(l2, nullptr, sw, rest2, f);
        Blend(l1, nullptr, sw, rest1, f);
        bothWeights(1 + f * (ow - 1));
      } else {
        Blend(l2, rest2, rest2, rest2, 1);
        Blend(l1, rest1, rest1, rest1, 1);
        bothWeights(ow);
        c->isCamActive = false;
        c->CamTimer = 0;
      }
    }
  }

  // 6. The hands let go as the wheel turns far, and the arms cross.
  const float a = std::fabs(c->steerInput * c->steerAngle);
  // Maps the wheel's angle to 0..1: up to 2.5 nothing happens, 10 gives (14.5 - 2.5) / 27.5, about
  // 0.44, and from about 20.7 the arms are fully crossed.
  const float b = a <= 2.5f ? 0.f : Clamp01((a * 1.45f - 2.5f) / 27.5f);
  // The clamp keeps the easing from overshooting on long frames: 0.01 s moves 0.4 of the remaining
  // way, and 0.025 s or more moves all of it.
  const float k = Clamp01(dt * kBlendRate);
  // The animator holds the blend's running value, so it is read back and eased from there.
  anim->SetFloat("HandBlend", Lerp(anim->GetFloat("HandBlend"), b, k));
  for (const Ref<TwoBoneIK>* ik : {&c->EL1_SagEl_TWOBONE_IK, &c->EL2_SolSinyal_TWOBONE_IK})
    SetWeight(*ik, Lerp(WeightOf(*ik), 1 - b, k));
}

}  // namespace ravik
