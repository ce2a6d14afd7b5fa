// A body panel on a hinge (the boot lid, the bonnet): opened and closed by
// the garage's buttons, easing over a fraction of a second.
//
//   lid->Open(true);   // swings to openDegrees about its axis
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class PanelHinge : public Component {
 public:
  static constexpr float kSwingSeconds = 0.8f;
  Vec3 axis{1, 0, 0};      // in the panel's parent's axes
  float openDegrees = 60;  // how far it swings

  void Awake() override;
  void Open(bool open) { target_ = open ? 1.f : 0.f; }
  bool isOpen() const { return target_ > 0.5f; }
  void Update() override;

 private:
  Quat closed_{1, 0, 0, 0};
  float t_ = 0, target_ = 0;
};

}  // namespace ravik
