/*
 * Keeps two key tables: scene builders are handed to the world's scene registry and their keys
 * noted here, while object builders stay in the table and run at each Place. An unknown key is
 * logged and gives nullptr.
 */
#include "engine/assets/catalogue.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

namespace ravik {

void Catalogue::AddScene(std::string key, std::function<void(World&)> build) {
  world_.scenes().Register({key, -1, std::move(build)});
  scenes_[std::move(key)] = true;
}

void Catalogue::AddObject(std::string key, ObjectBuilder build) { objects_[std::move(key)] = std::move(build); }

std::shared_ptr<SceneLoad> Catalogue::LoadScene(std::string_view key) {
  if (!HasScene(key)) {
    Log::Error(Cat("catalogue: no scene \"", key, "\""));
    return nullptr;
  }
  return world_.scenes().Load(std::string(key));
}

Object* Catalogue::Place(std::string_view key, Vec3 position, Quat rotation, Transform* parent) {
  auto it = objects_.find(key);
  if (it == objects_.end()) {
    Log::Error(Cat("catalogue: no object \"", key, "\""));
    return nullptr;
  }
  Object* o = it->second(world_, parent);
  if (!o) {
    Log::Error(Cat("catalogue: \"", key, "\" could not be built"));
    return nullptr;
  }
  // The pose is set after the build, so it replaces whatever root pose the builder left, even
  // under a parent.
  o->transform().SetPositionAndRotation(position, rotation);
  return o;
}

}  // namespace ravik
