// NewRavik_Online_ShowromCam: the garage's showroom camera. It orbits the
// car (drag to turn it, automatic rotation on request), and flies to a
// part's camera anchor when that part's menu button is pressed, then back.
//
//   cam->target = carObject;
//   cam->OnBumperButtonClick();   // looks at the front bumper's anchor
//   cam->ReturnToDefault();
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/modification/slot_catalogue.hpp"

namespace ravik {

class Object;

// The part buttons come from the slot table's button column.
#define RAVIK_SHOWROOM_DECL_B(name) void name();
#define RAVIK_SHOWROOM_DECL__
#define RAVIK_SHOWROOM_DECLARE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, \
                               what, handler, button, ...)                                                             \
  RAVIK_SHOWROOM_DECL_##button

class NewRavik_Online_ShowromCam : public Component {
 public:
  static constexpr float kFollowRate = 10;    // easing of the follow, per second
  static constexpr float kDragScale = 0.02f;  // degrees per pixel per unit of dragSpeed
  static constexpr float kReturnSeconds = 2;

  Ref<Object> target;
  Ref<Object> kameraPos;
  float distance = 7;
  bool orbitingNow = false;
  float orbitSpeed = 5;
  bool smooth = true;
  float minY = 5, maxY = 35;
  float dragSpeed = 10;
  float orbitX = 0, orbitY = 0;
  bool isFocusingPart = false;
  Ref<Object> currentPart;
  float focusDuration = 1;
  float originalDistance = 7;
  // Where the car sits on screen: the orbit stands this many metres to the
  // camera's left (x) and below (y) its point, so panels beside the car
  // leave it in view.
  Vec2 framing{0, 0};

  void Start() override;
  void LateUpdate() override;
  void OnDrag(Vec2 delta);
  void ToggleAutoRotation(bool on) { orbitingNow = on; }
  void FocusOnPart(Object* part, float x, float y, float z);
  void FocusOnPartReturn(Object* part, float x, float y, float z) { FocusOnPart(part, x, y, z); }
  void ReturnToDefault();
  void InvokePart() { isFocusingPart = false; }
  static float ClampAngle(float angle, float min, float max);

  RAVIK_PART_SLOTS(RAVIK_SHOWROOM_DECLARE)

 private:
  void FocusButton(std::string_view button);
  Vec3 fromPos_{0}, goalPos_{0};
  Quat fromRot_{1, 0, 0, 0}, goalRot_{1, 0, 0, 0};
  float focusT_ = -1;  // < 0: no flight
};

}  // namespace ravik
