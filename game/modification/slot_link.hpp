// How the car controller reads its slot model: the car's key suffix (for the
// tuning record) and its interior index, without knowing the slot model.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/game_links.hpp"

namespace ravik {

class SlotModelLinkComponent : public Component, public SlotModelLink {
 public:
  Ref<NEW_RAVIK_Yeni_Modifiye_2> slots;
  std::string CarID() const override {
    auto* m = slots.get();
    return m ? m->CarID : std::string();
  }
  int InteriorIndex() const override {
    auto* m = slots.get();
    return m ? m->aracIcModifiyeID : 0;
  }
};

}  // namespace ravik
