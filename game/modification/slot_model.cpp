// The slot model's table side: construction, the group toggles (most slots)
// and access to any slot's Select, field, list size and anchor by table entry.
// The other mechanisms live in slot_model_looks.cpp, slot_model_wardrobe.cpp,
// slot_model_stickers.cpp and interior_variant.cpp.
#include "game/modification/slot_model.hpp"

#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_mechanisms.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

M::NEW_RAVIK_Yeni_Modifiye_2() = default;
M::~NEW_RAVIK_Yeni_Modifiye_2() = default;

// Group toggles: exactly the objects of option i end up on.
#define RAVIK_SELECT_GroupToggle(field, list, select) \
  void M::select(int value) { slots::GroupToggle(list, field, value, #select); }
#define RAVIK_SELECT_GroupToggleWheels(field, list, select)
#define RAVIK_SELECT_TextureLook(field, list, select)
#define RAVIK_SELECT_LedLook(field, list, select)
#define RAVIK_SELECT_WardrobeGroup(field, list, select)
#define RAVIK_SELECT_WardrobeTexture(field, list, select)
#define RAVIK_SELECT_SeatTextures(field, list, select)
#define RAVIK_SELECT_DashboardLook(field, list, select)
#define RAVIK_SELECT_SpawnedStickers(field, list, select)
#define RAVIK_SELECT_InteriorVariant(field, list, select)
#define RAVIK_SELECT_DEF(kind, kindName, field, list, record, select, mech, ...) \
  RAVIK_SELECT_##mech(field, list, select)
RAVIK_PART_SLOTS(RAVIK_SELECT_DEF)
#undef RAVIK_SELECT_DEF

namespace {

struct SlotAccess {
  void (M::*select)(int);
  int M::*field;
  size_t (*count)(const M&);
  Ref<Object> M::*anchor;
  void (*show)(const M&, int);  // switches option i's objects on and the rest off; nullptr for the looks
};

// The slots whose options are sets of objects: what Select shows, without
// the field or any wiring (rims to the wheels, a cabin to the controller).
template <class R>
void ShowOnlyIfListed(const std::vector<R>& list, int i) {
  if (i >= 0 && i < static_cast<int>(list.size())) slots::ShowOnly(list, i);
}
#define RAVIK_SHOW_GroupToggle(list) [](const M& m, int i) { ShowOnlyIfListed(m.list, i); }
#define RAVIK_SHOW_GroupToggleWheels(list) RAVIK_SHOW_GroupToggle(list)
#define RAVIK_SHOW_InteriorVariant(list) RAVIK_SHOW_GroupToggle(list)
#define RAVIK_SHOW_TextureLook(list) nullptr
#define RAVIK_SHOW_LedLook(list) nullptr
#define RAVIK_SHOW_WardrobeGroup(list) nullptr
#define RAVIK_SHOW_WardrobeTexture(list) nullptr
#define RAVIK_SHOW_SeatTextures(list) nullptr
#define RAVIK_SHOW_DashboardLook(list) nullptr
#define RAVIK_SHOW_SpawnedStickers(list) nullptr

const std::array<SlotAccess, kSlotCount>& Access() {
#define RAVIK_ACCESS(kind, kindName, field, list, record, select, mech, key, stem, anchor, ...) \
  SlotAccess{&M::select, &M::field, [](const M& m) { return m.list.size(); }, &M::anchor, RAVIK_SHOW_##mech(list)},
#define RAVIK_DOOR_ACCESS(field, list, record, select, mech, key, stem, anchor, ...) \
  SlotAccess{&M::select, &M::field, [](const M& m) { return m.list.size(); }, &M::anchor, nullptr},
  static const std::array<SlotAccess, kSlotCount> table = {
      {RAVIK_PART_SLOTS(RAVIK_ACCESS) RAVIK_DOOR_SLOTS(RAVIK_DOOR_ACCESS)}};
#undef RAVIK_ACCESS
#undef RAVIK_DOOR_ACCESS
  return table;
}

// The entry's place in kSlots, also for a copy of an entry.
size_t IndexOf(const SlotInfo& slot) {
  if (&slot >= kSlots.data() && &slot < kSlots.data() + kSlots.size())
    return static_cast<size_t>(&slot - kSlots.data());
  const SlotInfo* s = FindSlot(slot.field);
  return s ? static_cast<size_t>(s - kSlots.data()) : 0;
}

}  // namespace

void M::Select(const SlotInfo& slot, int value) { (this->*Access()[IndexOf(slot)].select)(value); }
int& M::Field(const SlotInfo& slot) { return this->*Access()[IndexOf(slot)].field; }
int M::OptionCount(const SlotInfo& slot) const { return static_cast<int>(Access()[IndexOf(slot)].count(*this)); }
Ref<Object>& M::Anchor(const SlotInfo& slot) { return this->*Access()[IndexOf(slot)].anchor; }
bool M::ShowOnly(const SlotInfo& slot, int value) const {
  auto show = Access()[IndexOf(slot)].show;
  if (show) show(*this, value);
  return show != nullptr;
}

// Rims: the group toggle, then the chosen rim's calipers and discs go to the
// car controller's wheels. A rim without calipers keeps the previous ones.
void M::SelectJant(int value) {
  if (!slots::Accepts(jant, value, "SelectJant")) return;
  slots::GroupToggle(jant, JantID, value, "SelectJant");
  const Jant& rim = jant[static_cast<size_t>(value)];
  if (rim.items.empty() || !rim.FL_Balata.get()) return;
  Zelto_CarControllerV3* car = _controller.get();
  if (!car) car = object().GetComponent<Zelto_CarControllerV3>();
  if (!car) return;
  const std::pair<Zelto_WheelCollider*, std::pair<const Ref<Object>*, const Ref<MeshRenderer>*>> wheels[] = {
      {car->FrontLeftWheelCollider.get(), {&rim.FL_Balata, &rim.FLdiksMesh}},
      {car->FrontRightWheelCollider.get(), {&rim.FR_Balata, &rim.FRdiksMesh}},
      {car->RearLeftWheelCollider.get(), {&rim.RL_Balata, &rim.RLdiksMesh}},
      {car->RearRightWheelCollider.get(), {&rim.RR_Balata, &rim.RRdiksMesh}},
  };
  for (const auto& [wheel, parts] : wheels) {
    if (!wheel) continue;
    wheel->NonRotating = *parts.first;
    wheel->diksMesh = *parts.second;
  }
}

}  // namespace ravik
