/*
 * Turns a vehicle's speed or engine speed into a needle angle, an image fill and two text labels.
 * Start seeds the angles and, when no vehicle is set, schedules a lookup of the player's one.
 * Update then works from value to target angle, needle and fill, with the labels last. Without a
 * vehicle the needle still follows whatever SetValue stored, and the labels are left alone.
 */
#include "vehicle/pardo/dash_widgets.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik::Pardo::VehiclePhysics2::VehicleGUI {

namespace {
constexpr float kFindAfter = 1;  // s
const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1};
}  // namespace

void AnalogGauge::SetValue(float v) {
  if (!std::isfinite(v)) v = 0;
  _currentValue = Clamp(v, 0, maxValue > 0 ? maxValue : 0);
}

void AnalogGauge::Start() {
  _angle = startAngle;
  if (!controller.get()) Invoke("InvokeFind", kFindAfter, [this] { InvokeFind(); });
  if (Object* n = _needle.get()) _lastNeedleAngle = EulerAngles(n->transform().localRotation()).z;
}

void AnalogGauge::InvokeFind() {
  if (controller.get()) return;
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (car) controller = car->object().GetComponent<VehicleController>();
}

// With the default 574 to 330 over 100, a value of 50 gives 574 - 122 = 452. A maxValue of 0 or
// less gives startAngle.
float AnalogGauge::TargetAngle() const {
  const float percent = maxValue > 0 ? Clamp01(_currentValue / maxValue) : 0.f;
  return startAngle + percent * (endAngle - startAngle);
}

void AnalogGauge::Update() {
  VehicleController* vc = controller.get();
  if (vc) SetValue(GaugeType == gaugeType::speed ? vc->Speed() * 3.6f : vc->powertrain.rpm());
  _percent = maxValue > 0 ? Clamp01(_currentValue / maxValue) : 0.f;
  const float target = TargetAngle();
  _prevAngle = _angle;
  // needleSmoothing is the share of the gap kept each frame: 0 snaps to the target, 0.5 halves the
  // gap.
  _angle = target + (_prevAngle - target) * std::max(0.f, needleSmoothing);
  if (lockAtEnd) _angle = endAngle;
  // Applied after lockAtEnd, so the start wins when both are set.
  if (lockAtStart) _angle = startAngle;
  if (Object* n = _needle.get()) {
    const Vec3 e = EulerAngles(n->transform().localRotation());
    n->transform().SetLocalRotation(Euler(e.x, e.y, _angle));
    if (auto* fill = dynamic_cast<Image*>(fillImage.get())) {
      const float now = EulerAngles(n->transform().localRotation()).z;
      // Shortest signed turn since last frame, so crossing 0 is no jump: from 10 to 350 gives 880,
      // remainder 160, hence -20.
      float d = std::fmod(now - _lastNeedleAngle + 540.f, 360.f) - 180.f;
      fill->fillAmount = std::max(0.f, fill->fillAmount + d * (-1.f / 360));
      _lastNeedleAngle = now;
    }
  }
  if (!vc) return;
  if (auto* t = dynamic_cast<Text*>(speedText.get()))
    t->text = Cat(static_cast<int>(std::nearbyint(vc->Speed() * 3.6f)));
  if (auto* t = dynamic_cast<Text*>(rpmText.get())) {
    const int g = vc->powertrain.transmission.Gear();
    if (!DNRP_Text) {
      t->text = g > 0 ? vc->powertrain.transmission.GearName() : g < 0 ? "R" : "N";
    } else {
      t->text = g > 0 ? "D" : g < 0 ? "R" : "N";
      t->color = g > 0 ? kGreen : g < 0 ? kRed : kYellow;
    }
  }
}

}  // namespace ravik::Pardo::VehiclePhysics2::VehicleGUI
