// NEW_RAVIK_dashLight: the instrument cluster's warning lamps. It polls the
// car's light states twice a second and lights the cluster's headlight, fog,
// indicator and hazard lamps (the indicators blink on their own). Lamps of
// the cluster are mesh lenses: lit they glow in their own colour. The dials
// are Zelto_DashboardObjects (vehicle/core/dashboard_dials.hpp).
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

class MeshRenderer;
class NEW_RAVIK_Yeni_Modifiye_2;

// One lamp lens of the cluster.
struct DashLamp {
  Ref<MeshRenderer> renderer;
  Color glow = Color::White();  // its colour when lit
  void Set(const Color& c) const;
};

class NEW_RAVIK_dashLight : public Component {
 public:
  static constexpr float kFirstPoll = 1, kPollEvery = 0.5f;  // s after the body is placed

  Ref<Zelto_CarControllerV3> carController;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  std::vector<DashLamp> lightImage, fogImage, leftIndi, rightIndi, hazardIndi;
  Color offColor{0, 0, 0, 1};
  Color onColor{1, 1, 1, 1};
  float blinkInterval = 0.47f;  // s
  RoutineId RightblinkCoroutine = 0, LeftblinkCoroutine = 0, HazardblinkCoroutine = 0;

  void Start() override;
  void OnDestroy() override;
  void InvokeLoad();
  void InvokeUpdate();

 private:
  void Paint(const std::vector<DashLamp>& lamps, bool on) const;
  Routine Blink(const std::vector<DashLamp>* lamps);
  Connection placed_;
};

}  // namespace ravik
