// What the car controller asks of the game's components on the same car,
// without knowing their classes (the game sits above this layer).
//
//   struct NEW_RAVIK_BodyColor : Component, VehicleGateSource {
//     bool vehicle = true;
//     bool IsVehicle() const override { return vehicle; }
//   };
//
// The controller finds these on its object with GetComponent, which sees
// through to the interface. A missing one is skipped.
#pragma once

#include <cstddef>
#include <string>

namespace ravik {

class CarLamp;

// The body paint source's `vehicle` flag: the gate of the game's additions.
class VehicleGateSource {
 public:
  virtual ~VehicleGateSource() = default;
  virtual bool IsVehicle() const = 0;
};

// The player-car hub: told of every engine toggle; holds the chase camera's
// placement for this car and the body's lamp list in the body's order.
class CarHubLink {
 public:
  virtual ~CarHubLink() = default;
  // `wasRunning` is the engine's state before the toggle.
  virtual void StartEngine(bool wasRunning) = 0;
  virtual float tpsDistance() const { return 6.5f; }  // m behind
  virtual float tpsHeight() const { return 2.f; }     // m above
  virtual float tpsPitch() const { return 7.f; }      // degrees down
  // Entry i of the body's lamps; null past the end or when gone.
  virtual CarLamp* HubLamp(size_t) const { return nullptr; }
};

// The slot model: the car's key suffix and its current interior.
class SlotModelLink {
 public:
  virtual ~SlotModelLink() = default;
  virtual std::string KeySuffix() const = 0;  // the CarID every per-car key ends in
  virtual int InteriorIndex() const = 0;
};

// The engine shake of the car body while the starter cranks.
class EngineShake {
 public:
  virtual ~EngineShake() = default;
  // A positive duration (s) or intensity replaces the shake's own, for good.
  virtual void TriggerEngineVibration(float duration, float intensity) = 0;
  // Ends a shake where it stands and stills the body.
  virtual void StopEngineVibration() = 0;
};

// The car's engine sound: fed each frame with what it should sound like.
class EngineVoice {
 public:
  virtual ~EngineVoice() = default;
  // rpm in revolutions a minute; load 0 (coasting) .. 1 (full throttle).
  virtual void SetEngine(float rpm, float maxRpm, float load, bool running) = 0;
};

}  // namespace ravik
