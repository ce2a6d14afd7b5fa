/*
 * Keeps the garage menu in step with the car on show: which variant buttons are highlighted, which
 * controls can be used and which option strip is visible. Modifiye_Buton and Arac_Denetleyici each
 * cache the active slot model, and a live cached model is not looked up again, so their refresh
 * methods must run after a change of car. The highlight handlers are generated from the slot
 * table, while modifiye_denetle works only from the ID set on it beforehand.
 */
#include "game/flow/menu_gates.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/owned_cars.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_models.hpp"

namespace ravik {

// ---- Modifiye_Buton ----

void Modifiye_Buton::UpdateButtonVisuals(const std::vector<Ref<Image>>& borders, int selectedID) {
  for (size_t i = 0; i < borders.size(); ++i)
    if (Image* im = borders[i].get()) im->color = static_cast<int>(i) == selectedID ? kSelected : Color::White();
}

NEW_RAVIK_Yeni_Modifiye_2* Modifiye_Buton::Cached() {
  // Looks the model up only when the cached one is gone; after a change of car, CheckYeniModifiye
  // has to replace it.
  if (!yeniModifiye.get()) yeniModifiye = ActiveSlotModel();
  return yeniModifiye.get();
}

std::vector<Ref<Image>>& Modifiye_Buton::Buttons(const SlotInfo& slot) {
  NEW_RAVIK_Yeni_Modifiye_2* m = Cached();
  const size_t model = m && m->prevCarID >= 0 ? static_cast<size_t>(m->prevCarID) : 0;
  // Grows on demand: with two entries and model 4 it is resized to five, the new ones holding
  // empty lists. Growth can move the entries, so a reference from an earlier call must not be kept
  // across this one.
  if (imageList.size() <= model) imageList.resize(model + 1);
  return imageList[model].Of(slot);
}

namespace {
// Matches the handler's name as text; each generated handler keeps the result in a static, so the
// search runs once per handler.
const SlotInfo& SlotOfMark(std::string_view mark) {
  for (const SlotInfo& s : kSlots)
    if (s.mark == mark) return s;
  return kSlots.front();  // unreachable: the handlers are made from the table
}
}  // namespace

// Each handler finds its row by its own name, so the table stays the only
// place that pairs a handler with a slot. They use the cached car (the
// refresh or CheckYeniModifiye fills it).
#define RAVIK_MARK_DEF_M(name)                       \
  void Modifiye_Buton::name(int id) {                \
    static const SlotInfo& slot = SlotOfMark(#name); \
    UpdateButtonVisuals(Buttons(slot), id);          \
  }
#define RAVIK_MARK_DEF__
// The mark column is pasted onto the macro prefix: M(name) becomes RAVIK_MARK_DEF_M(name) and
// defines a handler, while _ becomes RAVIK_MARK_DEF__ and leaves nothing.
#define RAVIK_MARK_DEFINE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, \
                          what, handler, button, group, label, mark)                                              \
  RAVIK_MARK_DEF_##mark
RAVIK_PART_SLOTS(RAVIK_MARK_DEFINE)
#undef RAVIK_MARK_DEFINE

Modifiye_Buton::Handler Modifiye_Buton::HandlerOf(const SlotInfo& slot) {
// The same pasting builds a chain of ifs, one per marked slot; a slot marked _ adds no test and so
// ends at nullptr.
#define RAVIK_MARK_CASE_M(name) \
  if (slot.mark == #name) return &Modifiye_Buton::name;
#define RAVIK_MARK_CASE__
#define RAVIK_MARK_CASE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, \
                        handler, button, group, label, mark)                                                          \
  RAVIK_MARK_CASE_##mark
  RAVIK_PART_SLOTS(RAVIK_MARK_CASE)
#undef RAVIK_MARK_CASE
  return nullptr;
}

void Modifiye_Buton::AwakeModifiye() {
  NEW_RAVIK_Yeni_Modifiye_2* m = Cached();
  if (!m) return;
  for (const SlotInfo& s : kSlots)
    if (s.Highlighted()) UpdateButtonVisuals(Buttons(s), m->Field(s));
}

// Replaces the cache even when it is still valid. If no model is active it becomes empty, and
// Cached tries again on next use.
void Modifiye_Buton::CheckYeniModifiye() { yeniModifiye = ActiveSlotModel(); }

void Modifiye_Buton::CheckMoidifye() {
  NEW_RAVIK_ONLINE_VehicleSelect* store = NEW_RAVIK_ONLINE_VehicleSelect::Instance.get();
  if (!store) return;
  const int i = store->currentSelectedVehicleID;
  // Only switches a root on; the roots of other models are not hidden here.
  if (i >= 0 && i < static_cast<int>(ModifiyeParentler.size()))
    if (Object* root = ModifiyeParentler[static_cast<size_t>(i)].get()) root->SetActive(true);
}

// ---- Arac_Denetleyici ----

void Arac_Denetleyici::OnEnable() { aracDenetleme = this; }

void Arac_Denetleyici::OnDisable() {
  // Leaves the handle alone if another instance has taken it since.
  if (aracDenetleme.get() == this) aracDenetleme = Ref<Arac_Denetleyici>();
}

void Arac_Denetleyici::Start() {
  // Until this first refresh ID stays empty and the two controls keep their scene state, unless
  // UpdateCar_ID is called sooner.
  Invoke("InvokeUpdate", kFirstUpdate, [this] { InvokeUpdate(); });
}

void Arac_Denetleyici::InvokeUpdate() {
  if (!yeniModifiye.get()) yeniModifiye = ActiveSlotModel();
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  // Without a model nothing is touched, so the controls keep what the last car gave them.
  if (!m) return;
  ID = m->CarID;
  Object* car = ActivePlayerCar();
  auto* hub = car ? car->GetComponent<AllCars_Player>() : nullptr;
  if (Object* skin = skinObject.get()) skin->SetActive(hub && hub->isSkin);
  if (Selectable* b = modifiyeButon.get()) b->interactable = m->modifiyeSinif.isModifiye;
}

void Arac_Denetleyici::UpdateCar_ID() {
  // Must come before InvokeUpdate, which keeps a live cached model and would otherwise show the
  // previous car's state.
  yeniModifiye = ActiveSlotModel();
  if (NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get()) ID = m->CarID;
  InvokeUpdate();
}

// ---- modifiye_denetle ----

int modifiye_denetle::KindOf(int model) {
  // The lorry and the coaches carry no tapes, lamps, mats or driver's hat:
  // only their exhausts and grilles change.
  switch (CarModels::Get(model).kind) {
    case BodyKind::Lorry:
    case BodyKind::Coach:
      return 1;
    // Every other body kind allows all six buttons. Kind 2, which disables them all, is never
    // returned here.
    default:
      return 0;
  }
}

void modifiye_denetle::UpdateCar_ID() {
  bool on[6];
  switch (ID) {
    case 0:
      for (bool& b : on) b = true;
      break;
    case 1:
      // Relies on the order of the buttons array below: indices 0 to 3 go off, while 4 (egzoz) and
      // 5 (frontPanjur) stay on.
      for (int i = 0; i < 6; ++i) on[i] = i >= 4;
      break;
    case 2:
      for (bool& b : on) b = false;
      break;
    default:
      // An unknown ID leaves the buttons as they were; going on would read on[] before it is set.
      return;
  }
  Ref<Selectable>* buttons[6] = {&teyip, &farlar, &paspas, &sapka, &egzoz, &frontPanjur};
  for (int i = 0; i < 6; ++i)
    if (Selectable* b = buttons[i]->get()) b->interactable = on[i];
}

// ---- Modifiye_Open_Manager ----

void Modifiye_Open_Manager::Open_Close_OnTampon(bool toggle) {
  for (auto& r : onTampon)
    if (Object* o = r.get()) o->SetActive(toggle);
  // The strip's content is assigned on hiding as well as on showing; with no option buttons the
  // strip keeps what it had.
  if (!onTampon.empty())
    if (ScrollView* sv = scrollRect.get()) sv->content = onTamponContent;
}

}  // namespace ravik
