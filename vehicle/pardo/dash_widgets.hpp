// The second model's dashboard widgets: the analog gauge and the lamp
// widgets that the game's dashboard lamps turn on and off.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik::Pardo::VehiclePhysics2 {
class VehicleController;
}

namespace ravik::Pardo::VehiclePhysics2::VehicleGUI {

class AnalogGauge : public Component {
 public:
  enum class gaugeType { speed = 0, rpm = 1 };
  float endAngle = 330;
  bool lockAtEnd = false, lockAtStart = false;
  float maxValue = 100;
  float needleSmoothing = 0;
  float startAngle = 574;
  Ref<Component> fillImage;
  float _angle = 0, _currentValue = 0;
  Ref<Object> _needle;
  float _percent = 0, _prevAngle = 0;
  bool syncFillWithAngles = true;
  float _lastNeedleAngle = 0;
  Ref<Component> sceneManager;
  Ref<VehicleController> controller;
  gaugeType GaugeType = gaugeType::speed;
  bool DNRP_Text = false;
  Ref<Component> speedText, rpmText;

  float Value() const { return _currentValue; }
  // Stored clamped to 0 .. maxValue (NaN reads as 0).
  void SetValue(float v);
  // The player's vehicle of this model, when the gauge has none.
  void InvokeFind();
  // The needle's angle for the value now (degrees about its z).
  float TargetAngle() const;

  void Start() override;
  void Update() override;
};

// A lamp on the dashboard: lit or not, in its colours.
class DashLight : public Component {
 public:
  Color onColor{1, 0.92f, 0.02f, 1};
  Color offColor{0.15f, 0.15f, 0.15f, 1};
  Ref<Component> image;
  bool active() const { return active_; }
  void SetActive(bool on) { active_ = on; }
  Color color() const { return active_ ? onColor : offColor; }

 private:
  bool active_ = false;
};

}  // namespace ravik::Pardo::VehiclePhysics2::VehicleGUI
