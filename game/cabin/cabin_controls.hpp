// Zelto_CabinControls: what the game adds to the car controller's cabin:
// the scene's two gear levers, the clutch foot pressed on every gear change,
// and the horn that sounds only after a short hold.
//
//   car->AddComponent<Zelto_CabinControls>();   // beside Zelto_CarControllerV3
//
// The levers are the scene's EventManager events; the car listens only
// while its controller is enabled with the game's gate on, and only when the
// hub exists at that moment.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Zelto_CarControllerV3;
class AudioSource;

class Zelto_CabinControls : public Component {
 public:
  static constexpr float kClutchHold = 0.5f;  // s the clutch stays down after a change
  static constexpr float kHornDelay = 0.2f;   // s of real time before the horn sounds

  Ref<AudioSource> HornSound;  // made at start from the controller's horn clip, when it has one

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The lever events are heard (for tests and the HUD).
  bool listening() const { return gear_.Connected(); }

 private:
  Zelto_CarControllerV3* car() const;
  void Listen();
  void StopListening();
  void Clutch();
  void Horn();
  Connection enabled_, disabled_, gearAction_, horn_, gear_, dnrp_;
  RoutineId clutchRoutine_ = 0;
};

}  // namespace ravik
