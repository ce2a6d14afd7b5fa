// What the garage's menu shows for the car on show.
//
//   Modifiye_Buton     marks the variant button of each part category that
//                      the car wears, in the menu's yellow (the others white)
//   Arac_Denetleyici   shows the skin button and enables the modify button
//                      by what the car's template offers
//   modifiye_denetle   switches six category buttons by the car's kind
//   Modifiye_Open_Manager  shows the front bumper's option buttons and puts
//                      them in the menu's strip
//
//   Modifiye_Buton::UpdateButtonVisuals(borders, 2);  // only the third is yellow
//   denetle->ID = 1;  denetle->UpdateCar_ID();        // exhaust and front grille only
//
// None of them stores anything.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/modification/slot_catalogue.hpp"

namespace ravik {

class Image;
class Object;
class RectTransform;
class ScrollView;
class Selectable;
class NEW_RAVIK_Yeni_Modifiye_2;

// The highlight handlers come from the slot table's mark column: M(name) is a
// handler taking the tapped option's index.
#define RAVIK_MARK_DECL_M(name) void name(int id);
#define RAVIK_MARK_DECL__
#define RAVIK_MARK_DECLARE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, \
                           what, handler, button, group, label, mark)                                              \
  RAVIK_MARK_DECL_##mark

// One car model's variant buttons, a list per part category (by slot).
struct Image_List {
  std::array<std::vector<Ref<Image>>, kSlotCount> lists;
  std::vector<Ref<Image>>& Of(const SlotInfo& s) { return lists[static_cast<size_t>(&s - kSlots.data())]; }
};

class Modifiye_Buton : public Component {
 public:
  static constexpr Color kSelected{1, 235 / 255.f, 4 / 255.f, 1};
  std::vector<Ref<Object>> ModifiyeParentler;  // a menu root per car model
  std::vector<Image_List> imageList;           // by model index (grown on demand)
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;

  // The one at `selectedID` yellow, every other white; an index outside the
  // list leaves every one white.
  static void UpdateButtonVisuals(const std::vector<Ref<Image>>& borders, int selectedID);
  // A category's variant button `id` was tapped: the named handlers, one per
  // highlighted slot, each marking its own category.
  RAVIK_PART_SLOTS(RAVIK_MARK_DECLARE)
  using Handler = void (Modifiye_Buton::*)(int);
  // The named handler of a slot, or nullptr for a slot without highlights.
  static Handler HandlerOf(const SlotInfo& slot);
  // Every category marked from the car's current choices.
  void AwakeModifiye();
  void CheckYeniModifiye();
  void CheckMoidifye();
  // The buttons of one category of the car on show.
  std::vector<Ref<Image>>& Buttons(const SlotInfo& slot);

 private:
  NEW_RAVIK_Yeni_Modifiye_2* Cached();
};

class Arac_Denetleyici : public Component {
 public:
  static inline Ref<Arac_Denetleyici> aracDenetleme;
  static constexpr float kFirstUpdate = 1;  // s after start
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  std::string ID;  // the car's CarID
  Ref<Object> skinObject;
  Ref<Selectable> modifiyeButon;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void InvokeUpdate();
  void UpdateCar_ID();
};

class modifiye_denetle : public Component {
 public:
  int ID = 0;  // the car's kind: 0 all, 1 exhaust and front grille only, 2 none
  Ref<Selectable> teyip, farlar, paspas, sapka, egzoz, frontPanjur;

  void UpdateCar_ID();
  // The kind of a car model for the table above.
  static int KindOf(int model);
};

class Modifiye_Open_Manager : public Component {
 public:
  std::vector<Ref<Object>> onTampon;   // the front bumper's option buttons
  Ref<RectTransform> onTamponContent;  // the strip's content while they show
  Ref<ScrollView> scrollRect;          // the menu's options strip

  // Shows (on) or hides (off) every front-bumper button; while there is one,
  // the strip scrolls their content.
  void Open_Close_OnTampon(bool toggle);
};

}  // namespace ravik
