// The single-player map: the stored map variant from config.dat, the
// player's active car at a spawn point with the engine off, the car camera,
// and the driving HUD wired to the driving-scene controller.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace ravik {

class GameHost;
class ContentFile;
class World;
class Zelto_CarControllerV3;
class Zelto_SceneManager;
class NEW_RAVIK_DrivingScene;
class Object;

namespace map {

void Build(GameHost& host);

// The driving scene's parts, built and still asleep: the caller sets what
// it adds and then wakes `sceneObj`. Online, the map variant comes from the
// room's "_map_ID" and the controller is the online twin.
struct DrivingParts {
  Object* sceneObj = nullptr;
  NEW_RAVIK_DrivingScene* demo = nullptr;
  Zelto_SceneManager* sm = nullptr;
  Object* hud = nullptr;  // the driving HUD's canvas
};
DrivingParts BuildDriving(GameHost& host, bool online);

// The packaged content file, opened once for the maps; nullptr (logged) when missing.
ContentFile* Content(GameHost& host);
// Where config.dat is packaged: the host's setting, else beside the program.
std::string PackagedFolder(GameHost& host);

// The player's car as the playtest driver reports it.
struct PlayerCarState {
  bool exists = false;
  int model = -1;
  Vec3 position{0};
  float speedKmh = 0;
  bool engine = false;
  Zelto_CarControllerV3* car = nullptr;
};
PlayerCarState PlayerCar();

}  // namespace map
}  // namespace ravik
