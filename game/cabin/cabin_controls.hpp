// Zelto_CabinControls: what the game adds to the car controller's cabin:
// the scene's two gear levers, the clutch foot pressed on every gear change,
// the cabin's gear lever leaning with each shift, the power window, and the
// horn that sounds only after a short hold.
//
//   car->AddComponent<Zelto_CabinControls>();   // beside Zelto_CarControllerV3
//
// The levers are the scene's EventManager events; the car listens only
// while its controller is enabled with the game's gate on, and only when the
// hub exists at that moment. The lever, its poses and the clutch foot come
// from the car hub (filled when the body is bound); the cabin's gear mode
// from the slot model's current interior: on an automatic one nothing leans
// and the foot stays put.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Zelto_CarControllerV3;
class AllCars_Player;
struct Arac_Ic_Modifiye;

class Zelto_CabinControls : public Component {
 public:
  static constexpr float kClutchHold = 0.5f;  // s the clutch stays down after a change
  static constexpr float kHornDelay = 0.2f;   // s of real time before the horn sounds
  static constexpr float kLeverLean = 0.2f;   // share of the way to the pose a tilt step turns
  static constexpr float kLeverHold = 0.35f;  // s the lever leans before it settles
  static constexpr float kFootRate = 5;       // share of the remaining way a second

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The lever events are heard (for tests and the HUD).
  bool listening() const { return gear_.Connected(); }

 private:
  Zelto_CarControllerV3* car() const;
  AllCars_Player* hub() const;
  // The slot model's current interior; null when it has none.
  const Arac_Ic_Modifiye* Interior() const;
  bool ManualInterior() const;
  void Listen();
  void StopListening();
  void Clutch();
  void Horn();
  void CabinFrame();
  void CheckAyakDebriyaj();
  void CheckCamAcma();
  void TakeLever();
  void LeverFrame();
  Routine PlayShiftAnimation(int value);
  Connection enabled_, disabled_, gearAction_, horn_, gear_, dnrp_, cabin_, lever_, highBeam_;
};

}  // namespace ravik
