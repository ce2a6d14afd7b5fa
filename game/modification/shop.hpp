// NEW_RAVIK_T_Shop: the part-unlock window. The menu hands it the kind and
// index of a part the car copy does not own; a tap on the window buys it for
// 1000 of the money balance, marks it owned and selected for that copy.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "game/modification/slot_catalogue.hpp"

namespace ravik {

class Object;
class Button;
class NEW_RAVIK_Yeni_Modifiye_2;

class NEW_RAVIK_T_Shop : public Component {
 public:
  static constexpr float kPrice = 1000;  // every part costs the same
  static constexpr float kWarningSeconds = 2;

  Ref<Object> shopWindow;  // also the buy button
  int itemID = 0;
  ItemType itemType = ItemType::onTampon;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  Ref<Object> levelUyari;  // the not-enough-money panel

  void Start() override;
  void ShowWindow(bool state);
  // The window's tap.
  void BuyItem();
  // One row of the item table; `saveName` is stem + CarID, `saveNameID` key + CarID.
  void BuyItemFonksiyon(ItemType itemTypes, const std::string& saveName, const std::string& saveNameID);
  Routine HataPaneliniGoster();
  bool windowShown() const;

 private:
  // The car the window was opened for; a change of car closes it.
  Ref<NEW_RAVIK_Yeni_Modifiye_2> openedFor_;
};

}  // namespace ravik
