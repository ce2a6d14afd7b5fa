// Everything the test yard needs to drive the game's vehicles: the registry,
// the input manager, the car camera, a saloon, a lorry and a trailer.
//
//   Object* camObj = ...;                              // has the render Camera
//   DrivingRig rig = BuildDrivingRig(world, camObj, {0, 0, -20}, {8, 0, -20});
//   // W A S D drive the saloon; V switches to the lorry and back; C the camera mode.
//
// The camera object gets a Zelto_Camera whose field of view goes to its
// render Camera. `dress` gives the vehicles something to draw; BoxDress()
// is a plain one of rounded boxes and cylinders.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik {

class Zelto_SceneManager;
class Zelto_InputManager;
class Zelto_Camera;

struct DrivingRig {
  Zelto_SceneManager* scene = nullptr;
  Zelto_InputManager* input = nullptr;
  Zelto_Camera* camera = nullptr;
  Object* car = nullptr;
  Object* lorry = nullptr;
  Object* trailer = nullptr;
};

// Rounded boxes for bodies and cylinders for wheels, in the renderer.
VehicleDress BoxDress();

DrivingRig BuildDrivingRig(World& world, Object* cameraObject, Vec3 carAt, Vec3 lorryAt, bool withTrailer = true,
                           const VehicleDress* dress = nullptr);

// V hands the controls to the next vehicle in the registry.
class TestVehicleSwitcher : public Component {
 public:
  void Update() override;
};

}  // namespace ravik
