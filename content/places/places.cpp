/*
 * Builds the five map templates, either all at once with their catalogue entries and pictures, or
 * one scene by name.
 */
#include "content/places/places.hpp"

#include "content/places/city.hpp"

namespace ravik::content {

// Each name here needs its branch in BuildPlace, which otherwise returns nullopt.
std::vector<std::string> PlaceTemplateNames() { return {"garage", "city", "city_snow", "village", "village_green"}; }

std::vector<Place> BuildPlaces() {
  std::vector<Place> places;
  places.push_back(BuildGarage());
  places.push_back(BuildCity(false));
  places.push_back(BuildCity(true));
  places.push_back(BuildVillage(false));
  places.push_back(BuildVillage(true));
  return places;
}

std::optional<Scene> BuildPlace(const std::string& name) {
  if (name == "garage") return BuildGarage().scene;
  // The second comparison picks the variant: "city_snow" passes true, "city" false.
  if (name == "city" || name == "city_snow") return BuildCity(name == "city_snow").scene;
  if (name == "village" || name == "village_green") return BuildVillage(name == "village_green").scene;
  return std::nullopt;
}

}  // namespace ravik::content
