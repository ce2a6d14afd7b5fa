// Zelto_InputManager: turns keys, a game controller and the on-screen
// controls into the player's car's input record each frame.
//
//   auto* im = sceneObj->AddComponent<Zelto_InputManager>();   // beside Zelto_SceneManager
//   im->mobile.gasPressed = true;        // on-screen pedal (mobile mode)
//   im->mobileSource = &MobileButtons::mobileInputs;   // or a record the game fills
//
// It runs in the Input phase, after the engine's input, so every car reads
// this frame's controls in its Update. Keys: W/Up throttle, S/Down brake
// (held at a stop: reverse), A/D or Left/Right steer, Space handbrake, F
// boost, H horn, L low beam, Q/E indicators, X hazard, I engine start/stop,
// N neutral, Left Shift/Left Ctrl gear up/down (manual), C camera, R reset,
// T hitch or unhitch a trailer.
// Pad: right/left trigger, left stick, A handbrake, B horn, X boost,
// shoulders shift, Y camera, right stick orbits. A finger or mouse drag
// that did not start on the interface orbits the camera; the wheel zooms.
// While the settings' mobile mode is on, the on-screen controls drive
// instead: the game's record `mobileSource` when set, else `mobile`.
#pragma once

#include "engine/core/component.hpp"
#include "vehicle/core/inputs.hpp"
#include "vehicle/input/mobile_steering.hpp"

namespace ravik {

class Input;
class Zelto_CarControllerV3;

class Zelto_InputManager : public Component {
 public:
  MobileControls mobile;
  const Zelto_Inputs* mobileSource = nullptr;
  float keySteerRate = 4;       // steer per second towards a held key
  float keyReturnRate = 6;      // and back when none
  float keyPedalRate = 5;       // pedals per second
  float orbitPerPixel = 0.25f;  // degrees of orbit a pixel of drag

  // This frame's record as built for the player's car.
  const Zelto_Inputs& current() const { return record_; }
  // One read by hand (tests; the Input phase calls it each frame).
  void Read(Input& input, float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void KeyActions(Input& input, Zelto_CarControllerV3& car);
  Zelto_Inputs record_;
  MobileSteering steering_;
  float keySteer_ = 0, keyGas_ = 0, keyBrake_ = 0;
  int system_ = 0;
};

}  // namespace ravik
