// The places: the garage showroom, the city (plain and snow) and the village
// (dry and green). Each is one template with its roads, buildings, lamps,
// twelve spawn points, mission places, chairs and an edge that keeps cars in.
//
//   for (Place& p : BuildPlaces()) files.push_back({"maps/" + name + ".glb", WriteGlb(p.scene)});
#pragma once

#include "content/mesh/scene.hpp"
#include "content/pack/content_file.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ravik::content {

struct Place {
  std::string folder = "maps";
  Scene scene{"place"};
  nlohmann::json catalogue;           // this map's entry in catalogue.json
  std::vector<ContentFile> pictures;  // its map picture
};

std::vector<Place> BuildPlaces();
std::optional<Scene> BuildPlace(const std::string& name);
std::vector<std::string> PlaceTemplateNames();

// The garage floor, where the showroom car and the wardrobe character stand.
constexpr float kGarageFloorY = -10.545f;

}  // namespace ravik::content
