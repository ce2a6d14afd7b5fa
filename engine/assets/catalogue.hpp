// Catalogued content by key: scenes to load and objects to place.
//
//   Catalogue catalogue(world);
//   catalogue.AddScene("garage", BuildGarage);
//   catalogue.AddObject("vehicles/sedan", [&](World& w, Transform* parent) {
//     return BuildModel(w, content->Template("sedan"), parent);
//   });
//   auto load = catalogue.LoadScene("garage");   // progress and done, as World::scenes().Load
//   Object* car = catalogue.Place("vehicles/sedan", spawn.position(), spawn.rotation());
//
// A key is looked up when it is used: an unknown key gives nullptr and a log
// line naming it. Catalogued scenes have no build index (-1). Placed objects
// are ordinary objects of the world; release them with World::Destroy.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace ravik {

class Object;
class Transform;
class World;
struct SceneLoad;

class Catalogue {
 public:
  using ObjectBuilder = std::function<Object*(World&, Transform* parent)>;

  explicit Catalogue(World& world) : world_(world) {}
  void AddScene(std::string key, std::function<void(World&)> build);
  void AddObject(std::string key, ObjectBuilder build);
  bool HasScene(std::string_view key) const { return scenes_.count(key) > 0; }
  bool HasObject(std::string_view key) const { return objects_.count(key) > 0; }

  std::shared_ptr<SceneLoad> LoadScene(std::string_view key);
  // Built under `parent` (or at the top) and put at the given world pose.
  Object* Place(std::string_view key, Vec3 position, Quat rotation, Transform* parent = nullptr);

 private:
  World& world_;
  std::map<std::string, bool, std::less<>> scenes_;
  std::map<std::string, ObjectBuilder, std::less<>> objects_;
};

}  // namespace ravik
