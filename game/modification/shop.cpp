#include "game/modification/shop.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "game/common/pref_keys.hpp"
#include "game/common/wallets.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {
void NEW_RAVIK_T_Shop::Start() {
  if (Object* w = shopWindow.get())
    if (auto* b = w->GetComponent<Button>()) b->onClick.Connect(this, &NEW_RAVIK_T_Shop::BuyItem);
}

bool NEW_RAVIK_T_Shop::windowShown() const {
  Object* w = shopWindow.get();
  return w && w->activeSelf();
}

void NEW_RAVIK_T_Shop::ShowWindow(bool state) {
  if (Object* w = shopWindow.get()) w->SetActive(state);
  openedFor_ = state ? ActiveSlotModel() : nullptr;
}

void NEW_RAVIK_T_Shop::BuyItem() {
  if (!yeniModifiye) yeniModifiye = ActiveSlotModel();
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  if (!m) return;
  // The purchase belongs to the car the window was opened for; when the
  // player switched cars since, the window closes and nothing is charged.
  if (openedFor_.get() != m) {
    ShowWindow(false);
    return;
  }
  if (!keys::IsOwnedCarID(m->CarID)) {
    Log::Warn(Cat("shop: no purchase for car key '", m->CarID, "' (not an owned copy)"));
    return;
  }
  const SlotInfo* slot = SlotOfKind(static_cast<int>(itemType));
  if (!slot) return;
  // The item is one of the slot's options, or nothing is sold.
  if (itemID < 0 || itemID >= m->OptionCount(*slot)) {
    Log::Warn(Cat("shop: ", slot->kindName, " has no option ", itemID));
    return;
  }
  BuyItemFonksiyon(itemType, Cat(slot->ownershipStem, m->CarID), Cat(slot->selectionKey, m->CarID));
}

void NEW_RAVIK_T_Shop::BuyItemFonksiyon(ItemType kind, const std::string& saveName, const std::string& saveNameID) {
  if (kind != itemType) return;
  NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get();
  PrefStore* prefs = PrefStore::Current();
  if (!money || !prefs) return;
  // Written so that a balance that is not a number refuses, never sells.
  if (!(money->CurrentLevel >= kPrice)) {
    StartRoutine(HataPaneliniGoster());
    return;
  }
  money->SetMoney(-kPrice);
  prefs->SetInt(Cat(saveName, itemID), keys::kOwnedMark);
  prefs->SetInt(saveNameID, itemID);
  ShowWindow(false);
}

Routine NEW_RAVIK_T_Shop::HataPaneliniGoster() {
  if (Object* p = levelUyari.get()) p->SetActive(true);
  co_await Wait::Seconds(kWarningSeconds);
  if (Object* p = levelUyari.get()) p->SetActive(false);
}

}  // namespace ravik
