// Zelto_DriverHands: the seated driver's hands while the car controller
// runs. The right hand goes to the horn and back, the left to the indicator
// stalk (for half a second after each lamp switch) and to the window switch
// (while a window button is held); at large steering angles the hands let go
// of their IK poses and the hand animator blends into its crossed-arm pose
// ("HandBlend").
//
//   car->AddComponent<Zelto_DriverHands>();   // beside Zelto_CarControllerV3
//
// It runs in the controller's hands step; the hands, rests and poses come
// from the current cabin and the hub's reach record of that cabin. The hand
// "weight" is each IK constraint's target rotation weight. Below 80 km/h
// hand set 1 drives, from 80 km/h set 2.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace ravik {

class Zelto_CarControllerV3;

class Zelto_DriverHands : public Component {
 public:
  static constexpr float kSetTwoFrom = 80;                    // km/h
  static constexpr float kHornMove = 0.2f, kHornBack = 0.3f;  // s
  static constexpr float kReachMove = 0.4f, kReachBack = 0.5f;
  static constexpr float kBlendRate = 40;  // share a second that the blend eases

  void Awake() override;
  void OnDestroy() override;
  // One frame of the hands (public for tests; the controller calls it).
  void Frame();

 private:
  Zelto_CarControllerV3* car() const;
  Connection hands_;
};

}  // namespace ravik
