// NEW_Modifiye_Selection_Manager: the garage's modification menu. A tap on a
// variant button previews it on the active car at once; an owned variant is
// stored for the car copy, any other opens the part shop window for it.
//
//   menu->onTampon(4);   // bound to front-bumper button 4
//   menu->AA_NextKoltukOruGoruntu();
//
// The menu acts only once the car's key suffix is in its owned form (while
// the body loads, or for a previewed catalogue model, taps preview only).
#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/modification/slot_catalogue.hpp"

namespace ravik {

class NEW_RAVIK_Yeni_Modifiye_2;
class NEW_RAVIK_T_Shop;
class NewRavik_Online_ShowromCam;
class Object;

// The category handlers and steppers come from the slot table's handler
// column: H(name) is a handler taking an option index, S(next, prev) a pair of
// steppers.
#define RAVIK_MENU_DECL_H(name) void name(int id);
#define RAVIK_MENU_DECL_S(next, prev) \
  void next();                        \
  void prev();
#define RAVIK_MENU_DECL__
#define RAVIK_MENU_DECLARE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, \
                           what, handler, ...)                                                                     \
  RAVIK_MENU_DECL_##handler

class NEW_Modifiye_Selection_Manager : public Component {
 public:
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  Ref<NEW_RAVIK_T_Shop> tShop;
  // The wardrobe view: where the driver stands, what the camera orbits there
  // and back at the car.
  Ref<Object> sandalyePos, camPos, arabaPos;
  Ref<NewRavik_Online_ShowromCam> zeltoCam;
  // The active car's walking character, and its seated driver (the view's
  // subject when the car carries no walking character); set by the scene.
  std::function<Object*()> findCharacter, findSeatedDriver;
  static constexpr float kWardrobeDistance = 3, kCarDistance = 8;  // m, orbit radius
  static constexpr float kWardrobeFloorY = -10.545f;               // the showroom floor
  // The seated driver is seen through the front door's window, a little ahead
  // of the pillar behind it: degrees round from straight behind the car, and down.
  static constexpr float kWardrobeSide = 118, kWardrobePitch = 5;

  RAVIK_PART_SLOTS(RAVIK_MENU_DECLARE)

  void FindYeniModifiye();
  // Back out of the menu: every slot shows what the copy has stored; nothing is written.
  void BackButton();
  void KarakterSandalye();
  void ArabayDon();
  // The handler of a slot by table entry (what every named handler calls).
  void Choose(const SlotInfo& slot, int id, bool wardrobe = false);
  void Step(const SlotInfo& slot, int delta);
  // The named handler of a slot that takes an option index, or nullptr.
  using Handler = void (NEW_Modifiye_Selection_Manager::*)(int);
  static Handler HandlerOf(const SlotInfo& slot);
  // The Next and Prev steppers of a look slot, or two nullptrs.
  using Stepper = void (NEW_Modifiye_Selection_Manager::*)();
  struct Steppers {
    Stepper next = nullptr, prev = nullptr;
  };
  static Steppers SteppersOf(const SlotInfo& slot);
  // Whether the car copy owns option `id` of the slot.
  bool Owns(const SlotInfo& slot, int id) const;

 private:
  NEW_RAVIK_Yeni_Modifiye_2* Model(bool wardrobe);
};

}  // namespace ravik
