// The map templates, one builder each.
#pragma once

#include "content/places/places.hpp"

namespace ravik::content {

Place BuildCity(bool snow);
Place BuildVillage(bool green);
Place BuildGarage();

}  // namespace ravik::content
