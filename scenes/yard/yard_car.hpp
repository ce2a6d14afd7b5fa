// The yard's test car: four raycast wheels under a body, driven by keys or a
// game controller. The game's own cars use the vehicle layer; this one shows
// that the engine drives.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Object;
class World;
class WheelCollider;
class AudioSource;

namespace yard {

class YardCar : public Component {
 public:
  std::array<Ref<WheelCollider>, 4> wheels;  // FL, FR, RL, RR
  std::array<Ref<Object>, 4> visuals;        // the wheel meshes
  Ref<AudioSource> engineSound;
  float maxTorque = 700;  // N m at each rear wheel
  float maxBrake = 2500;  // N m at each wheel
  float maxSteer = 34;    // degrees at standstill
  float topSpeed = 42;    // m/s

  float speedKmh() const;
  void FixedUpdate() override;
  void Update() override;

 private:
  float steer_ = 0;
};

// Builds the car at `position`, facing +z.
Object* SpawnYardCar(World& world, Vec3 position);

}  // namespace yard
}  // namespace ravik
