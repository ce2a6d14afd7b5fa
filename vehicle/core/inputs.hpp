// The driver's controls for one frame, as the car controller reads them.
//
//   car->inputs.throttleInput = 1;      // the input manager fills it each frame
//   car->inputs.steerInput = -0.5f;     // half left
//
// The input manager writes it for the player's car; on a remote copy the
// state stream writes it directly. Pedals are 0..1, steering -1 (left) ..
// 1 (right); the controller checks every value again as it reads it.
#pragma once

#include "engine/core/math.hpp"

namespace ravik {

struct Zelto_Inputs {
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float clutchInput = 0;
  float handbrakeInput = 0;
  float boostInput = 0;
  bool hornInput = false;
  bool uzunFarInput = false;        // high beam held
  bool pressingEgzozInput = false;  // exhaust button held
  int gearInput = 0;                // -1 shift down, 1 shift up this frame, 0 none
  float orbitX = 0, orbitY = 0;     // camera orbit, degrees this frame
  Vec2 scroll{0};                   // camera zoom this frame
};

}  // namespace ravik
