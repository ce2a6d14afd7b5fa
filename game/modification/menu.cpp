/*
 * Connects the menu's buttons to the car's slot model, the stored choices and the part shop.
 * Handlers generated from the slot table find their row by name and go through Choose, the
 * steppers by way of Step; Choose previews the option, then stores it or opens the shop according
 * to Owns. The model is cached in `yeniModifiye`, which Owns reads without a lookup, so Model or
 * FindYeniModifiye has to fill it first. KarakterSandalye and ArabayDon move the view to the
 * driver and back to the car.
 */
#include "game/modification/menu.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modification/showroom_camera.hpp"
#include "engine/store/prefs.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/shop.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {
namespace {

// Decides whether a generated handler asks Model for the wardrobe's car, which is never looked up
// on demand.
bool IsWardrobe(const SlotInfo& s) {
  return s.mechanism == SlotMechanism::WardrobeGroup || s.mechanism == SlotMechanism::WardrobeTexture;
}

const SlotInfo& SlotOfHandler(std::string_view handler) {
  for (const SlotInfo& s : kSlots)
    if (s.handler == handler) return s;
  return kSlots.front();  // unreachable: the handlers are made from the table
}

}  // namespace

// May return null: in wardrobe mode when no car was found beforehand, otherwise when there is no
// active model. Callers then do nothing.
NEW_RAVIK_Yeni_Modifiye_2* NEW_Modifiye_Selection_Manager::Model(bool wardrobe) {
  // The wardrobe handlers keep the car the wardrobe screen found.
  if (!wardrobe && !yeniModifiye) yeniModifiye = ActiveSlotModel();
  return yeniModifiye.get();
}

void NEW_Modifiye_Selection_Manager::FindYeniModifiye() { yeniModifiye = ActiveSlotModel(); }

void NEW_Modifiye_Selection_Manager::BackButton() {
  NEW_RAVIK_Yeni_Modifiye_2* m = Model(false);
  // The cached model can outlive its usefulness when its car is gone, so the active car is looked
  // up again before anything is applied.
  if (!m || !m->object().alive()) {
    yeniModifiye = ActiveSlotModel();
    m = yeniModifiye.get();
  }
  if (!m) return;
  PrefStore* p = PrefStore::Current();
  // Option 0 also stands for a key that was never stored, and for every slot when there is no
  // preference store.
  for (const SlotInfo& s : kSlots) {
    // The door textures have no key: they go back to the stock look.
    int v = s.selectionKey.empty() || !p ? 0 : p->GetInt(Cat(s.selectionKey, m->CarID), 0);
    m->Select(s, v);
  }
  if (NEW_RAVIK_T_Shop* shop = tShop.get()) shop->ShowWindow(false);
}

namespace {
// Accepts null and objects without a Rigidbody, so callers can pass a lookup's result unchecked.
void SetKinematic(Object* o, bool on) {
  if (auto* rb = o ? o->GetComponent<Rigidbody>() : nullptr) rb->SetKinematic(on);
}
}  // namespace

void NEW_Modifiye_Selection_Manager::KarakterSandalye() {
  // The menu comes in as a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while the lambda object is gone by the time the routine resumes.
  StartRoutine([](NEW_Modifiye_Selection_Manager* self) -> Routine {
    co_await Wait::Seconds(0.1f);
    NewRavik_Online_ShowromCam* cam = self->zeltoCam.get();
    Object* who = self->findCharacter ? self->findCharacter() : nullptr;
    if (cam) {
      // Without a walking character the view orbits the driver in the seat,
      // from outside the driver's door (behind the seat it sees only a head).
      Object* seated = who || !self->findSeatedDriver ? nullptr : self->findSeatedDriver();
      // The view falls back from the chest to the whole seated driver, then to `camPos`, which is
      // also the target when there is a walking character.
      Transform* chest = seated ? seated->transform().FindDeep("chest") : nullptr;  // head and shoulders in view
      Object* look = chest ? &chest->object() : seated ? seated : self->camPos.get();
      cam->target = look ? look : self->camPos.get();
      cam->distance = kWardrobeDistance;
      if (Object* car = ActivePlayerCar(); seated && car) {
        const Transform& ct = car->transform();
        const Vec3 f = ct.forward();
        const float side =
            ct.InverseTransformPoint(seated->transform().position()).x < 0 ? kWardrobeSide : -kWardrobeSide;
        // Starts from the car's heading and swings to the driver's side. For a car facing +x the
        // heading is 90 degrees: a driver at negative local x gives 90 + 118 = 208, one on the
        // other side 90 - 118 = -28.
        cam->orbitX = glm::degrees(std::atan2(f.x, f.z)) + side;
        cam->orbitY = kWardrobePitch;
      }
    }
    // Physics is held off the character until it has been placed, then released at the end.
    SetKinematic(who, true);
    co_await Wait::Seconds(0.5f);
    // Looked up again because the character may have changed or gone during the wait.
    who = self->findCharacter ? self->findCharacter() : nullptr;
    if (Object* spot = self->sandalyePos.get(); who && spot) {
      Vec3 p = spot->transform().position();
      // The spot gives x, z and rotation; the height is the showroom floor's.
      who->transform().SetPositionAndRotation({p.x, kWardrobeFloorY, p.z}, spot->transform().rotation());
    }
    SetKinematic(who, false);
  }(this));
}

void NEW_Modifiye_Selection_Manager::ArabayDon() {
  // A wardrobe routine still waiting would move the character after the view has left. Stopping it
  // midway can leave the character kinematic, which is why the last line here releases it.
  StopAllRoutines();
  if (NewRavik_Online_ShowromCam* cam = zeltoCam.get()) {
    cam->target = arabaPos;
    cam->distance = kCarDistance;
  }
  SetKinematic(findCharacter ? findCharacter() : nullptr, false);
}

// Without a model or a preference store nothing counts as owned.
bool NEW_Modifiye_Selection_Manager::Owns(const SlotInfo& slot, int id) const {
  const NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  PrefStore* p = PrefStore::Current();
  return m && p && p->GetInt(Cat(slot.ownershipStem, m->CarID, id), 0) == keys::kOwnedMark;
}

void NEW_Modifiye_Selection_Manager::Choose(const SlotInfo& slot, int id, bool wardrobe) {
  NEW_RAVIK_Yeni_Modifiye_2* m = Model(wardrobe);
  if (!m) return;
  m->Select(slot, id);  // the preview, owned or not
  // Until the car's keys are its own copy's, taps only preview: nothing is
  // stored and nothing can be bought for a key no copy reads.
  if (!keys::IsOwnedCarID(m->CarID)) {
    if (NEW_RAVIK_T_Shop* shop = tShop.get()) shop->ShowWindow(false);
    return;
  }
  PrefStore* p = PrefStore::Current();
  NEW_RAVIK_T_Shop* shop = tShop.get();
  if (Owns(slot, id)) {
    if (p) p->SetInt(Cat(slot.selectionKey, m->CarID), id);
    if (shop) shop->ShowWindow(false);
  } else if (shop) {
    // The shop is told the item before its window is shown.
    shop->itemID = id;
    shop->itemType = static_cast<ItemType>(slot.kind);
    shop->ShowWindow(true);
  }
}

void NEW_Modifiye_Selection_Manager::Step(const SlotInfo& slot, int delta) {
  NEW_RAVIK_Yeni_Modifiye_2* m = Model(false);
  if (!m) return;
  // The count must be checked before the clamp, since an empty list would give it an upper bound
  // of -1, below the lower one.
  int count = m->OptionCount(slot);
  if (count <= 0) return;  // nothing to step through
  int& field = m->Field(slot);
  // Steps stop at the ends and do not wrap: with 5 options, Next at 4 stays at 4. The field is
  // written in the model itself, then Choose applies it.
  field = std::clamp(field + delta, 0, count - 1);
  Choose(slot, field);
}

// Each handler finds its row by its own name, so the table stays the only
// place that pairs a handler with a slot.
#define RAVIK_MENU_DEF_H(name)                        \
  void NEW_Modifiye_Selection_Manager::name(int id) { \
    const SlotInfo& s = SlotOfHandler(#name);         \
    Choose(s, id, IsWardrobe(s));                     \
  }
// Both steppers look the row up by the Next name, because that is the one compared with the row's
// `handler`; the Prev name would match no row.
#define RAVIK_MENU_DEF_S(next, prev)                                             \
  void NEW_Modifiye_Selection_Manager::next() { Step(SlotOfHandler(#next), 1); } \
  void NEW_Modifiye_Selection_Manager::prev() { Step(SlotOfHandler(#next), -1); }
#define RAVIK_MENU_DEF__
// The handler column is pasted onto the prefix, so H(name) picks the handler macro, S(next, prev)
// the stepper one, and a bare underscore the empty one.
#define RAVIK_MENU_DEFINE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, \
                          what, handler, ...)                                                                     \
  RAVIK_MENU_DEF_##handler
RAVIK_PART_SLOTS(RAVIK_MENU_DEFINE)
#undef RAVIK_MENU_DEFINE

NEW_Modifiye_Selection_Manager::Handler NEW_Modifiye_Selection_Manager::HandlerOf(const SlotInfo& slot) {
#define RAVIK_MENU_CASE_H(name) \
  if (slot.handler == #name) return &NEW_Modifiye_Selection_Manager::name;
// Stepper rows add no test, so HandlerOf gives nullptr for them.
#define RAVIK_MENU_CASE_S(next, prev)
#define RAVIK_MENU_CASE__
#define RAVIK_MENU_CASE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, \
                        handler, ...)                                                                                 \
  RAVIK_MENU_CASE_##handler
  // Unrolls the table into a chain of name tests, one for each H row.
  RAVIK_PART_SLOTS(RAVIK_MENU_CASE)
#undef RAVIK_MENU_CASE
  return nullptr;
}

NEW_Modifiye_Selection_Manager::Steppers NEW_Modifiye_Selection_Manager::SteppersOf(const SlotInfo& slot) {
// The mirror of HandlerOf: here H rows add nothing and fall through to the empty pair.
#define RAVIK_STEP_CASE_H(name)
#define RAVIK_STEP_CASE_S(next, prev) \
  if (slot.handler == #next) return {&NEW_Modifiye_Selection_Manager::next, &NEW_Modifiye_Selection_Manager::prev};
#define RAVIK_STEP_CASE__
#define RAVIK_STEP_CASE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, \
                        handler, ...)                                                                                 \
  RAVIK_STEP_CASE_##handler
  RAVIK_PART_SLOTS(RAVIK_STEP_CASE)
#undef RAVIK_STEP_CASE
  return {};
}

}  // namespace ravik
