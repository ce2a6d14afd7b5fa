// The map templates, one builder each.
#pragma once

#include "content/places/place_kit.hpp"
#include "content/places/places.hpp"

namespace ravik::content {

Place BuildCity(bool snow);
Place BuildVillage(bool green);
Place BuildGarage();

// The road centre lines each map is built and drawn from.
std::vector<Road> CityRoads();
std::vector<Road> VillageRoads();

}  // namespace ravik::content
