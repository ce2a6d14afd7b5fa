// What a car really shows, read back from its objects and materials rather
// than from the selection fields: for each of the 97 slots in the order of
// the appearance message, the option on the car, or -1 where none can be
// seen (an empty list, or objects and textures that match no option).
//
//   std::array<int, kSlotCount> shown = ShownOptions(*car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>());
#pragma once

#include <array>

#include "game/modification/slot_catalogue.hpp"

namespace ravik {

class NEW_RAVIK_Yeni_Modifiye_2;

std::array<int, kSlotCount> ShownOptions(const NEW_RAVIK_Yeni_Modifiye_2& model);

}  // namespace ravik
