// What the garage's screens lend the car's paint and skins: the pickers and
// finish sliders the paint sources poll, the skin loading indicator, and a
// way to tell the player something. The garage controller is one (its
// fields are these) and registers itself while it lives; outside the garage
// there is none and the sources keep their loaded values.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Object;
class Slider;
class NEW_RAVIK_PaintPicker;

class GarageControls {
 public:
  virtual ~GarageControls() = default;
  Ref<NEW_RAVIK_PaintPicker> bodyPaintPicker, jantPaintPicker, hoparlorPaintPicker, isikRenk_PaintPicker, Campicker;
  Ref<Slider> smoot, metalic, jantSmoot, jantMetalic;
  Ref<Object> textureLoading;  // shown while a skin downloads or decodes
  virtual void ShowNotice(const std::string& text) = 0;

  // The live garage's controls, or nullptr.
  static GarageControls* Current() { return dynamic_cast<GarageControls*>(registered_.get()); }
  static void Register(Component* owner) { registered_ = owner; }

 private:
  static inline Ref<Component> registered_;
};

}  // namespace ravik
