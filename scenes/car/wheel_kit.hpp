// The wheels a car can wear in place of its own: entry 0 stands for the car's
// own wheel, then an off-road, a sports and a classic wheel, made once per
// scene and kept out of sight. The tuning panel fits them in the garage; a
// copy that stored one wears it again on the road.
//
//   const auto& kit = car::WheelKit(world);
//   Zelto_Customization::ChangeWheels(ctl, kit[2].get(), true);
#pragma once

#include <vector>

#include "engine/core/handle.hpp"

namespace ravik {

class World;
class Object;
class Zelto_CarControllerV3;

namespace car {

const std::vector<Ref<Object>>& WheelKit(World& world);

// The copy's stored headlight colour and wheel, put on the car (the wheel
// before the stored tuning, whose wheel size already counts it).
void WearStoredLooks(Zelto_CarControllerV3& car);

}  // namespace car
}  // namespace ravik
