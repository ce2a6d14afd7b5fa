/*
 * Turns presses on the driving HUD into the shared mobileInputs record and keeps the controls on
 * show that suit the steering mode. The steering wheel works out its own position from drags or
 * its half buttons; Update of the buttons class adds that to the arrows, tilt and stick as one
 * steering value. A hidden button, wheel or stick reads as zero, which keeps the unused modes out
 * of that sum. CheckMobileButtons sets what is visible at start and on a vehicle change, and
 * Update corrects it when the mode or the use of NOS changes.
 */
#include "vehicle/input/mobile_buttons.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/rect_transform.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {
// Moves by at most `step` and stops at the target: 0.9 towards 1 with a step of 0.3 gives 1. The
// step must not be negative.
float Towards(float v, float target, float step) {
  if (v < target) return std::min(v + step, target);
  return std::max(v - step, target);
}
void Show(const Ref<Button>& b, bool on) {
  if (Button* x = b.get()) x->object().SetActive(on);
}
constexpr float kDegrees = 57.29578f;
constexpr float kGyroEase = 5;  // of the way to the lean, a second
}  // namespace

// --- Steering wheel ----------------------------------------------------------

Vec2 NEW_RAVIK_SteeringWheel::Centre() const {
  auto* rt = object().GetComponent<RectTransform>();
  return rt ? rt->screenPosition() : Vec2(0);
}

void NEW_RAVIK_SteeringWheel::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  Vec2 d = e.position - Centre();
  lastAngle_ = std::atan2(d.y, d.x) * kDegrees;
  // The drag continues from the wheel's present position, so grabbing it does not make it jump:
  // input 0.5 with 270 degrees of lock starts at 135.
  dragDegrees_ = input_ * maxDegrees;
}

void NEW_RAVIK_SteeringWheel::OnDrag(const PointerEvent& e) {
  Vec2 d = e.position - Centre();
  // Within a pixel of the centre the angle means little. lastAngle_ is left alone, so the next
  // usable move is measured from the last good one.
  if (glm::length(d) < 1) return;
  float angle = std::atan2(d.y, d.x) * kDegrees;
  float delta = angle - lastAngle_;
  // atan2 jumps at 180 degrees: going from 179 to -179 gives -358, which is corrected to 2.
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  // Updated even when the wheel is against its lock, so turning back takes effect at once instead
  // of first undoing the overshoot.
  lastAngle_ = angle;
  // Screen angles grow anticlockwise; turning the wheel clockwise steers right.
  dragDegrees_ = std::clamp(dragDegrees_ - delta, -maxDegrees, maxDegrees);
}

void NEW_RAVIK_SteeringWheel::Update() {
  float dt = Time::deltaTime();
  const Button* l = leftHalf.get();
  const Button* r = rightHalf.get();
  float held = (r && r->isPressed() ? 1.f : 0.f) - (l && l->isPressed() ? 1.f : 0.f);
  if (held != 0) {
    input_ = Towards(input_, held, keyRate * dt);
    // A held half button ends the drag. Otherwise letting go would snap the wheel back to the old
    // dragDegrees_ instead of easing it to the centre.
    dragging_ = false;
  } else if (dragging_) {
    // maxDegrees has to be above zero, as it is the divisor here and the clamp range in OnDrag.
    input_ = dragDegrees_ / maxDegrees;
  } else {
    input_ = Towards(input_, 0, returnRate * dt);
  }
  // Negative because angles grow anticlockwise and positive input is to the right: 0.5 turns the
  // rim to -135 degrees.
  if (Object* o = rim.get()) o->transform().SetLocalRotation(Euler(0, 0, -input_ * maxDegrees));
}

// --- Buttons into the record -------------------------------------------------

float NEW_RAVIK_MobileButtons::GetInput(const Button* b) {
  // The whole hierarchy is checked, so a button under a hidden parent also reads 0.
  return b && b->object().activeInHierarchy() && b->isPressed() ? 1.f : 0.f;
}

bool NEW_RAVIK_MobileButtons::GetBoolInput(const Button* b) {
  return b && b->object().activeInHierarchy() && b->isPressed();
}

void NEW_RAVIK_MobileButtons::OnEnable() {
  if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get())
    vehicleChanged_ = sm->OnVehicleChanged.Connect(this, [this] { CheckMobileButtons(); });
}

// The connected callback holds `this`, so it must not outlast the enabled state.
void NEW_RAVIK_MobileButtons::OnDisable() { vehicleChanged_.Disconnect(); }

void NEW_RAVIK_MobileButtons::CheckMobileButtons() {
  const Zelto_Settings& s = Zelto_Settings::InstanceOrDefaults();
  bool on = s.mobileControllerEnabled;
  // First everything is switched alike, then ShowModeControls hides what the mode does not use. In
  // the other order, the controls of all modes would show together.
  for (const Ref<Button>* b :
       {&leftButton, &rightButton, &brakeButton, &handbrakeButton, &NOSButton, &hornButton, &NOSButtonSteeringWheel})
    Show(*b, on);
  if (NEW_RAVIK_SteeringWheel* w = steeringWheel.get()) w->object().SetActive(on);
  if (Object* j = joystick.get()) j->SetActive(on);
  Show(gradualGasButton, on && useGradualThrottle);
  Show(gasButton, on && !useGradualThrottle);
  if (on) ShowModeControls(s.mobileController);
}

void NEW_RAVIK_MobileButtons::PlaceBrake(bool atLeftButton) {
  Button* brake = brakeButton.get();
  auto* rt = brake ? brake->object().GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The home place is recorded before the first move; taken later, it could be the left arrow's
  // place.
  if (!brakeRecorded_) {
    orgBrakeButtonPos = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition};
    brakeRecorded_ = true;
  }
  if (!atLeftButton) {
    if (brakeMoved_) {
      rt->anchorMin = orgBrakeButtonPos.anchorMin;
      rt->anchorMax = orgBrakeButtonPos.anchorMax;
      rt->pivot = orgBrakeButtonPos.pivot;
      rt->anchoredPosition = orgBrakeButtonPos.anchoredPosition;
      brakeMoved_ = false;
    }
    return;
  }
  // The left arrow is hidden in this mode, so its place comes from its box and
  // its group's: both are fixed-size boxes in the brake's own parent.
  Button* left = leftButton.get();
  auto* lrt = left ? left->object().GetComponent<RectTransform>() : nullptr;
  Object* group = left ? left->object().parent() : nullptr;
  auto* grt = group ? group->GetComponent<RectTransform>() : nullptr;
  // The sums below hold just when group and brake share a parent. This return leaves brakeMoved_
  // as it was, so in tilt mode Update tries again each frame until the move succeeds.
  if (!lrt || !grt || group->parent() != brake->object().parent()) return;
  // With stretched anchors sizeDelta is not the size of the box, so the corner could not be worked
  // out from it.
  if (lrt->anchorMin != lrt->anchorMax || grt->anchorMin != grt->anchorMax) return;
  // Lower left corner of the arrow within its group. Along x, a group 400 wide with anchor 0.5,
  // position 10, pivot 0.5 and an arrow 100 wide gives 200 + 10 - 50 = 160.
  const Vec2 inGroup = lrt->anchorMin * grt->sizeDelta + lrt->anchoredPosition - lrt->pivot * lrt->sizeDelta;
  const Vec2 groupCorner = grt->anchoredPosition - grt->pivot * grt->sizeDelta;
  rt->anchorMin = rt->anchorMax = grt->anchorMin;
  // The computed point is a lower left corner, so the pivot has to be there too.
  rt->pivot = Vec2(0);
  rt->anchoredPosition = groupCorner + inGroup;
  brakeMoved_ = true;
}

void NEW_RAVIK_MobileButtons::ShowModeControls(Zelto_Settings::MobileController mode) {
  using M = Zelto_Settings::MobileController;
  bool wheel = mode == M::SteeringWheel;
  bool arrows = mode == M::TouchScreen;
  bool stick = mode == M::Joystick;
  if (NEW_RAVIK_SteeringWheel* w = steeringWheel.get())
    if (w->object().activeSelf() != wheel) w->object().SetActive(wheel);
  if (Object* j = joystick.get())
    if (j->activeSelf() != stick) j->SetActive(stick);
  Show(leftButton, arrows);
  Show(rightButton, arrows);
  Show(NOSButton, !wheel && canUseNos);
  Show(NOSButtonSteeringWheel, wheel && canUseNos);
  // gyroInput is part of the steering sum in every mode, so a leftover lean would go on steering
  // after tilt mode ends.
  if (mode != M::Gyro) gyroInput = 0;
  PlaceBrake(mode == M::Gyro);
}

// A button that is not assigned never counts as wrong; otherwise Update would refresh the controls
// every frame.
bool NEW_RAVIK_MobileButtons::NosShownWrong(Zelto_Settings::MobileController mode) const {
  const bool wheel = mode == Zelto_Settings::MobileController::SteeringWheel;
  auto wrong = [](const Ref<Button>& b, bool want) {
    const Button* x = b.get();
    return x && x->object().activeSelf() != want;
  };
  return wrong(NOSButton, !wheel && canUseNos) || wrong(NOSButtonSteeringWheel, wheel && canUseNos);
}

void NEW_RAVIK_MobileButtons::Update() {
  const Zelto_Settings& s = Zelto_Settings::InstanceOrDefaults();
  if (!s.mobileControllerEnabled) return;
  float dt = Time::deltaTime();
  // Keep the shown set in step with the mode without re-activating every frame.
  using M = Zelto_Settings::MobileController;
  const M mode = s.mobileController;
  if (int(mode) != shownMode_ || (mode == M::Gyro && !brakeMoved_) || NosShownWrong(mode)) {
    shownMode_ = int(mode);
    ShowModeControls(mode);
  }
  // Tilt steering leans with the device; a desktop leans it with A and D.
  if (mode == M::Gyro) {
    const Input* in = Input::Current();
    const float tilt = in ? in->acceleration().x : 0.f;
    // Covers a share of the remaining gap: at 0.02 s that is a tenth. The clamp prevents overshoot
    // once a frame lasts longer than 0.2 s.
    gyroInput += (tilt * s.gyroSensitivity - gyroInput) * std::clamp(dt * kGyroEase, 0.f, 1.f);
  }

  // A plain pedal rises while held, so a tap is a nudge; a gradual one is read as it stands.
  gas_ = Towards(gas_, GetInput(gasButton.get()), (GetInput(gasButton.get()) > 0 ? pedalRise : pedalFall) * dt);
  // At the default rates a held brake is full after 0.25 s and a released one is back at 0 after
  // about 0.17 s.
  brake_ = Towards(brake_, GetInput(brakeButton.get()), (GetInput(brakeButton.get()) > 0 ? pedalRise : pedalFall) * dt);
  throttleInput = useGradualThrottle ? GetInput(gradualGasButton.get()) : gas_;
  brakeInput = useGradualbrake ? GetInput(gradualBrakeButton.get()) : brake_;
  uzunFarInput = GetBoolInput(UzunFarButton.get());
  egzozInput = GetBoolInput(egzozButton.get());
  hornInput = GetBoolInput(hornButton.get());
  leftInput = GetInput(leftButton.get());
  rightInput = GetInput(rightButton.get());
  handbrakeInput = GetInput(handbrakeButton.get());
  boostInput = std::clamp(GetInput(NOSButton.get()) + GetInput(NOSButtonSteeringWheel.get()), 0.f, 1.f);
  // Boost opens the throttle as well, so the NOS button alone gives full gas.
  throttleInput = std::clamp(throttleInput + boostInput, 0.f, 1.f);
  NEW_RAVIK_SteeringWheel* wheel = steeringWheel.get();
  steeringWheelInput = wheel && wheel->object().activeInHierarchy() ? wheel->input() : 0.f;
  Object* stick = joystick.get();
  joystickInput = stick && stick->activeInHierarchy() && joystickHorizontal ? joystickHorizontal() : 0.f;
  // gyroInput carries over from frame to frame, so a NaN in it would never ease away; resetting
  // both clears it.
  if (!Finite(joystickInput) || !Finite(gyroInput)) joystickInput = gyroInput = 0;

  Zelto_Inputs& rec = mobileInputs;
  rec.hornInput = hornInput;
  rec.uzunFarInput = uzunFarInput;
  rec.pressingEgzozInput = egzozInput;
  rec.throttleInput = throttleInput;
  rec.brakeInput = brakeInput;
  // This sum can pass 1, for instance with an arrow held while the stick is over;
  // Zelto_InputManager::Read bounds it.
  rec.steerInput = rightInput - leftInput + steeringWheelInput + gyroInput + joystickInput;
  rec.handbrakeInput = handbrakeInput;
  rec.boostInput = boostInput;
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  // Set after the visibility check above, so the NOS buttons follow a change of car on the next
  // Update.
  canUseNos = car && car->useNOS;
  canUseEgzoz = car && car->useExhaustFlame;
  if (Button* e = egzozButton.get(); e && e->object().activeSelf() != canUseEgzoz) e->object().SetActive(canUseEgzoz);
}

}  // namespace ravik
