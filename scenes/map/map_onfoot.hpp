// The map's on-foot side: the walking character every car carries, its
// cameras and controls, the chairs of the tea garden and the tea house.
#pragma once

#include <string>

namespace ravik {

class World;
class Object;
class ContentFile;
class NEW_RAVIK_DrivingScene;
class Zelto_Camera;
class Zelto_SceneManager;

namespace map {

inline constexpr int kWalkerLayer = 9;  // the walker's own capsule: not ground, not a wall to its camera

// The walking character under the car's root, hidden until the player gets out.
void AttachWalker(World& w, Object& car, ContentFile* content);
// The walker's cameras, its controls on `canvas`, and the chairs of `mapObj`.
void BuildOnFoot(World& w, NEW_RAVIK_DrivingScene& scene, Object& canvas, Object* mapObj);

// The minimap on the map's own picture, and the screen markers.
void BuildNavigation(World& w, NEW_RAVIK_DrivingScene& scene, Object& canvas, ContentFile* content,
                     const std::string& mapName, Object* mapObj, int family);

// The driving camera's zoom and the hood camera's controller and sticks.
void BuildCameraControls(World& w, NEW_RAVIK_DrivingScene& scene, Object& canvas, Object& sceneObj, Zelto_Camera& cam,
                         Zelto_SceneManager& sm);

}  // namespace map
}  // namespace ravik
