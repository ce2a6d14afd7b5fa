/*
 * Turns the content generators into named templates, picture bytes and the full list of files to
 * pack. Cars are always included; places, the driver, sounds and pictures come in only when their
 * RAVIK_HAVE_ switch is on. The same switches guard the name list, the lookup by name and the
 * collection, so a new kind of template has to be added to all three. CollectContent fills a JSON
 * catalogue alongside the files and appends it at the end.
 */
#include "collect.hpp"

#include "content/cars/car_builder.hpp"
#include "content/cars/slot_parts.hpp"

#if RAVIK_HAVE_PLACES
#include "content/places/places.hpp"
#endif
#if RAVIK_HAVE_PEOPLE
#include "content/people/driver.hpp"
#endif
#if RAVIK_HAVE_SOUNDS
#include "content/sounds/sounds.hpp"
#endif
#if RAVIK_HAVE_PICTURES
#include "content/pictures/pictures.hpp"
#endif

#include <nlohmann/json.hpp>

namespace ravik::content {

std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const CarRow& r : CarRows()) names.push_back(CarTemplateName(r.index));
#if RAVIK_HAVE_PLACES
  for (const auto& n : PlaceTemplateNames()) names.push_back(n);
#endif
#if RAVIK_HAVE_PEOPLE
  names.push_back(kDriverTemplate);
#endif
  return names;
}

// Builds the scene afresh on each call. Car names are tried first, then places, then the driver; a
// name that BuildPlace does not know must come back empty for the driver to be reached.
std::optional<Scene> BuildTemplate(const std::string& name) {
  for (const CarRow& r : CarRows())
    if (CarTemplateName(r.index) == name) return BuildCar(r);
#if RAVIK_HAVE_PLACES
  if (auto place = BuildPlace(name)) return place;
#endif
#if RAVIK_HAVE_PEOPLE
  if (name == kDriverTemplate) return BuildDriver();
#endif
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> PackedPicture(const std::string& path) {
#if RAVIK_HAVE_PICTURES
  // The whole set is built to find one path, so a call costs as much as building all the pictures.
  for (auto& f : BuildPictures())
    if (f.path == path) return std::move(f.bytes);
#endif
  (void)path;
  return std::nullopt;
}

std::vector<ContentFile> CollectContent() {
  std::vector<ContentFile> files;
  nlohmann::json catalogue;
  catalogue["version"] = 1;
  nlohmann::json cars = nlohmann::json::array();
  for (const CarRow& r : CarRows()) {
    // Kept in a variable because the catalogue also reads kind and controllType from the extras of
    // its root node.
    Scene car = BuildCar(r);
    std::string name = CarTemplateName(r.index);
    files.push_back({"cars/" + name + ".glb", WriteGlb(car)});
    cars.push_back({{"model", r.index},
                    {"template", name},
                    {"name", r.name},
                    {"passenger", r.passenger},
                    {"kind", car.nodes[car.root].extras["kind"]},
                    {"wheelRadius", r.wheelRadius},
                    {"controllType", car.nodes[car.root].extras["controllType"]}});
  }
  catalogue["cars"] = cars;
  nlohmann::json slots = nlohmann::json::array();
  for (const SlotInfo& s : kSlots)
    slots.push_back({{"field", std::string(s.field)},
                     {"list", std::string(s.list)},
                     {"anchor", std::string(s.anchor)},
                     {"group", std::string(GroupId(s.group))}});
  catalogue["slots"] = slots;
#if RAVIK_HAVE_PLACES
  nlohmann::json maps = nlohmann::json::array();
  for (auto& place : BuildPlaces()) {
    // The file is named after the scene's root node, so renaming that node renames the packed
    // entry.
    files.push_back({place.folder + "/" + place.scene.nodes[place.scene.root].name + ".glb", WriteGlb(place.scene)});
    maps.push_back(place.catalogue);
    for (auto& f : place.pictures) files.push_back(std::move(f));
  }
  catalogue["maps"] = maps;
#endif
#if RAVIK_HAVE_PEOPLE
  files.push_back({std::string("people/") + kDriverTemplate + ".glb", WriteGlb(BuildDriver())});
  catalogue["driver"] = kDriverTemplate;
#endif
#if RAVIK_HAVE_SOUNDS
  for (auto& f : BuildSounds()) files.push_back(std::move(f));
  // The car controller's settings asset: the cabin's clips by sound name.
  const std::string settings = nlohmann::json{
      {"audioMixer", "Car"},
      {"gearShiftingClips", "gear_click"},
      {"kemerClip", "belt_chime_loop"},
      {"kemerTikSes", "belt_click"},
      {"indicatorClip",
       "indicator_on"}}.dump(2);
  files.push_back({"settings/Zelto_Settings.json", std::vector<uint8_t>(settings.begin(), settings.end())});
#endif
#if RAVIK_HAVE_PICTURES
  for (auto& f : BuildPictures()) files.push_back(std::move(f));
#endif
  // Dumped last, once each section has been added. The library keeps object keys sorted, so the
  // order of the assignments above does not change the text.
  std::string text = catalogue.dump(1);
  files.push_back({"catalogue.json", std::vector<uint8_t>(text.begin(), text.end())});
  return files;
}

}  // namespace ravik::content
