// The slot model's stored selection and its load timeline. After the body
// loader places a body (time T):
//   T        CarID fixed; the body shows the options the load will read;
//            "LoadCustomize" (or "SaveCustomize" for a copy
//            with no saved data) due at T + 1.0 s, "InvokeCarID" at T + 1.1 s,
//            "InvokeLight" at T + 5.0 s
//   T + 1.0  the 91 stored indices read; "ApplyCustomize" due 0.1 s later
//   T + 1.1  the car shows them; CarID in its owned form, written and read
//            again; shown once more at T + 1.2
//   T + 5.0  the body's lamps bound to the car controller
// All of these are timed calls on game time, so the frame rate changes
// nothing but how late within a frame each one runs. The body's customisation
// loader copies the option lists at about T + 1.0 s plus a frame and applies
// once more if it lands after the first apply.
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/body_placement.hpp"
#include "game/modification/customize_loader.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

namespace {

constexpr float kLoadDelay = 1.0f;   // the body's own loader starts a frame after T
constexpr float kCarIDDelay = 1.1f;  // after the first read, before the first apply lands
constexpr float kApplyDelay = 0.1f;  // leaves the option lists one frame to land
constexpr float kLightDelay = 5.0f;
constexpr int kLoaderSearchDepth = 5;  // the car object and four levels below it
constexpr const char* kSavedFlagValue = "a";

// The key every copy with saved data has.
std::string SavedDataKey(const std::string& carId) { return Cat(FindSlot("onTamponID")->selectionKey, carId); }

size_t IndexOf(const SlotInfo* s) { return static_cast<size_t>(s - kSlots.data()); }

// A stored index that fits the slot's `count` options (0 while the lists are
// still on their way: any index that is not negative).
bool Fits(int v, int count) { return v >= 0 && (count == 0 || v < count); }

}  // namespace

std::string M::OwnedCarID() const {
  PrefStore* prefs = PrefStore::Current();
  const std::string owned = prefs ? prefs->GetString(keys::kActiveOwnedCar) : std::string();
  return Cat(owned, keys::kCarIdSuffix);
}

void M::OnEnable() {
  if (CarBodyPlacement* loader = carLoader.get())
    bodyPlaced_ = loader->OnBundleLoadComplete.Connect(this, [this] { LoadEventCustomize(); });
}

void M::OnDisable() { bodyPlaced_.Disconnect(); }

void M::Start() {
  if (!carLoader.get()) return;
  if (!_controller.get()) _controller = object().GetComponent<Zelto_CarControllerV3>();
}

void M::LoadEventCustomize() {
  PrefStore* prefs = PrefStore::Current();
  // The flag is written with the moved selections (InvokeCarID), not here:
  // a quit in between must not leave the flag without the selections.
  const bool migrated = prefs && prefs->HasKey(keys::kSavedFlag);
  CarID = migrated ? OwnedCarID() : Cat(prevCarID);
  // What the car holds before the store is read: a stored index that fits
  // no option falls back to it.
  for (const SlotInfo* s : SlotsByLoad()) beforeLoad_[IndexOf(s)] = Field(*s);
  selectionRead_ = false;
  ownedFormRead_ = false;
  dressed_ = false;
  // A new body restarts the chain.
  for (const char* name : {"LoadCustomize", "SaveCustomize", "InvokeCarID", "InvokeLight", "ApplyCustomize"})
    CancelInvoke(name);
  ShowStoredChoiceOnBody();
  if (prefs && prefs->HasKey(SavedDataKey(CarID)))
    Invoke("LoadCustomize", kLoadDelay, [this] { LoadCustomize(); });
  else
    Invoke("SaveCustomize", kLoadDelay, [this] { SaveCustomize(); });
  if (_controller.get()) Invoke("InvokeLight", kLightDelay, [this] { InvokeLight(); });
  Invoke("InvokeCarID", kCarIDDelay, [this] { InvokeCarID(); });
}

// The load reads the store at T + 1.0 and the first apply lands at T + 1.1,
// but the body is drawn from T on. It shows what the load will read (the
// stored index for this CarID, or the field when the copy has no saved data;
// the field again for an index that fits none of the body's options), so the
// apply changes nothing that can be seen.
void M::ShowStoredChoiceOnBody() {
  CarBodyPlacement* placement = carLoader.get();
  Object* body = placement ? placement->instantiatedObject.get() : nullptr;
  auto* loader = body ? body->GetComponent<NEW_RAVIK_CustomizeLoader>() : nullptr;
  const M* own = loader ? loader->Parent_Modifiye.get() : nullptr;
  if (!own) return;
  PrefStore* prefs = PrefStore::Current();
  const bool stored = prefs && !remoteCopy && prefs->HasKey(SavedDataKey(CarID));
  for (const SlotInfo* s : SlotsByLoad()) {
    const int before = beforeLoad_[IndexOf(s)];
    int v = stored ? prefs->GetInt(Cat(s->selectionKey, CarID), 0) : before;
    if (!Fits(v, own->OptionCount(*s))) v = before;
    own->ShowOnly(*s, v);
  }
}

void M::InvokeCarID() {
  PrefStore* prefs = PrefStore::Current();
  const bool firstMove = prefs && !prefs->HasKey(keys::kSavedFlag);
  CarID = OwnedCarID();
  ownedFormRead_ = true;
  // The flag and the moved selections go into the same frame's commit.
  if (firstMove && !remoteCopy) prefs->SetString(keys::kSavedFlag, kSavedFlagValue);
  SaveCustomize();
}

void M::SaveCustomize() {
  SaveCustomizer();
  LoadCustomize();
}

void M::SaveCustomizer() {
  PrefStore* prefs = PrefStore::Current();
  if (!prefs || remoteCopy) return;
  for (const SlotInfo* s : SlotsByLoad()) prefs->SetInt(Cat(s->selectionKey, CarID), Field(*s));
}

void M::LoadCustomize() {
  PrefStore* prefs = PrefStore::Current();
  // A remote copy shows what its owner sends, never the local player's keys.
  if (prefs && !remoteCopy) {
    for (const SlotInfo* s : SlotsByLoad()) {
      int& field = Field(*s);
      const std::string key = Cat(s->selectionKey, CarID);
      const int v = prefs->GetInt(key, 0);
      const int count = OptionCount(*s);  // 0 while the body's lists are still on their way
      if (!Fits(v, count)) {
        Log::Warn(Cat("Stored selection ", key, " = ", v, " fits none of the ", count, " options; using ",
                      beforeLoad_[IndexOf(s)]));
        field = beforeLoad_[IndexOf(s)];
        continue;
      }
      field = v;
    }
  }
  selectionRead_ = true;
  Invoke("ApplyCustomize", kApplyDelay, [this] { ApplyCustomize(); });
}

void M::ApplyCustomize() {
  for (const SlotInfo* s : SlotsByLoad()) {
    int& field = Field(*s);
    const int count = OptionCount(*s);
    if (count > 0 && (field < 0 || field >= count)) {
      // A stored index from another content version: the slot keeps what it had.
      Log::Warn(Cat(s->field, " = ", field, " is outside its ", count, " options; keeping ", beforeLoad_[IndexOf(s)]));
      field = beforeLoad_[IndexOf(s)];
      continue;
    }
    Select(*s, field);
  }
  // Two slots are stored by the menu but stand outside the load order (the
  // tail-light sticker light and the rear-door glass stickers): a bought one
  // is worn again too, not lost at the next load.
  if (PrefStore* prefs = PrefStore::Current(); prefs && !remoteCopy)
    for (const SlotInfo& s : kSlots) {
      if (s.Saved() || s.selectionKey.empty()) continue;
      const std::string key = Cat(s.selectionKey, CarID);
      if (!prefs->HasKey(key)) continue;
      const int v = prefs->GetInt(key, 0);
      if (Fits(v, OptionCount(s))) Select(s, v);
    }
  OnCustomizeApplied();
  if (ownedFormRead_ && !dressed_) {
    dressed_ = true;
    OnDressed();
  }
}

void M::ApplyCustomize(const std::array<int, kSlotCount>& byMessage) {
  const auto& order = SlotsByMessage();
  std::array<int, kSlotCount> byTable{};
  for (size_t i = 0; i < order.size(); ++i) byTable[IndexOf(order[i])] = byMessage[i];
  for (const SlotInfo* s : SlotsByLoad()) Select(*s, byTable[IndexOf(s)]);
  OnCustomizeApplied();
}

void M::InvokeLight() {
  customizeLoader = FindComponentInChildren();
  NEW_RAVIK_CustomizeLoader* loader = customizeLoader.get();
  if (!loader) return;
  for (const Ref<cabin::Zelto_Light>& ref : loader->allLights) {
    cabin::Zelto_Light* lamp = ref.get();
    if (!lamp) continue;  // an empty entry in the body's lamp list
    lamp->CarController = _controller;
    lamp->LoadLight_Event();
  }
}

void M::loadCustomize() {
  PrefStore* prefs = PrefStore::Current();
  if (prefs && prefs->HasKey(SavedDataKey(CarID)))
    InvokeLoadCustomize();
  else
    InvokeSaveCustomize();
}

void M::InvokeSaveCustomize() {
  SaveCustomizer();
  InvokeLoadCustomize();
}

void M::InvokeLoadCustomize() {
  PrefStore* prefs = PrefStore::Current();
  if (!prefs || remoteCopy) return;
  for (const SlotInfo* s : SlotsByLoad()) {
    const int v = prefs->GetInt(Cat(s->selectionKey, CarID), 0);
    if (v >= 0) Field(*s) = v;
  }
}

NEW_RAVIK_CustomizeLoader* M::FindComponentInChildren() {
  return FindComponentRecursive(transform(), 0, kLoaderSearchDepth);
}

NEW_RAVIK_CustomizeLoader* M::FindComponentRecursive(Transform& t, int currentDepth, int maxDepth) {
  if (currentDepth >= maxDepth) return nullptr;
  if (auto* loader = t.object().GetComponent<NEW_RAVIK_CustomizeLoader>()) return loader;
  for (Transform* child : t.children())
    if (auto* found = FindComponentRecursive(*child, currentDepth + 1, maxDepth)) return found;
  return nullptr;
}

}  // namespace ravik
