// The active player car as the garage and the driving scenes find it:
// through the car toolkit's scene registry.
#pragma once

namespace ravik {

class Object;
class NEW_RAVIK_Yeni_Modifiye_2;

// The player's car object, or nullptr when none is registered.
Object* ActivePlayerCar();
// Its slot model, or nullptr.
NEW_RAVIK_Yeni_Modifiye_2* ActiveSlotModel();

}  // namespace ravik
