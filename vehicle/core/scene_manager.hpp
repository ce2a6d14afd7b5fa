// Zelto_SceneManager: the scene's registry of vehicles, the player's car and
// the camera, and the controls every car shares (behaviour, mobile mode).
//
//   auto* sm = sceneObj->AddComponent<Zelto_SceneManager>();
//   Object* car = sm->SpawnVehicle(BuildSaloon, pos, rot, /*registerAsPlayer=*/true,
//                                  /*isControllable=*/true, /*isEngineRunning=*/false);
//   sm->OnVehicleChanged.Connect([] { ... });   // a new player car
//   Zelto_CarControllerV3* mine = sm->activePlayerVehicle.get();
//
// Every car controller announces itself when enabled; the registry lists
// each car once, however often it is announced, and forgets destroyed ones.
// `Instance` is the registry of the running scene.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "vehicle/core/settings.hpp"

namespace ravik {

class Zelto_CarControllerV3;
class Zelto_Camera;

// A vehicle template: builds one vehicle at a pose and returns its root.
using VehicleTemplate = std::function<Object*(World& world, Vec3 pos, Quat rot)>;

class Zelto_SceneManager : public Component {
 public:
  static inline Ref<Zelto_SceneManager> Instance;

  Ref<Zelto_CarControllerV3> activePlayerVehicle;
  Ref<Zelto_Camera> activePlayerCamera;
  Ref<Component> activePlayerCanvas;  // the dashboard display
  std::vector<Ref<Zelto_CarControllerV3>> allVehicles;
  bool registerLastSpawnedVehicleAsPlayerVehicle = false;  // every announced car becomes the player's

  enum class ControllerType { Keyboard = 0, Mobile = 1, Gamepad = 2 };
  ControllerType activeController = ControllerType::Keyboard;
  int activeBehaviorIndex = -1;  // -1: each car keeps its own

  Event<> OnVehicleChanged;  // a new player vehicle (or none)
  Event<> OnBehaviorChanged;
  Event<> OnControllerChanged;

  // The live vehicles, in the order they were announced.
  std::vector<Zelto_CarControllerV3*> Vehicles() const;

  // The vehicles this scene can spawn by index (the scenes fill it).
  std::vector<VehicleTemplate> spawnableVehicles;

  Object* SpawnVehicle(const VehicleTemplate& vehicle, Vec3 pos, Quat rot, bool registerAsPlayer, bool isControllable,
                       bool isEngineRunning);
  // By index into `spawnableVehicles`; an index outside it spawns nothing and is logged.
  Object* SpawnVehicle(int index, Vec3 pos, Quat rot, bool registerAsPlayer, bool isControllable, bool isEngineRunning);
  void RegisterPlayerVehicle(Zelto_CarControllerV3* vehicle, bool isControllable = true);
  void RegisterPlayerVehicle(Zelto_CarControllerV3* vehicle, bool isControllable, bool engineState);
  void DeRegisterPlayerVehicle();
  void SetControl(bool isControllable);
  void SetController(ControllerType type);
  // Mobile steering: 0 arrows, 1 tilt, 2 steering wheel, 3 joystick.
  void SetMobileController(int mode);
  // A behaviour of the settings for every car, now and when they appear.
  void SetBehavior(int behaviorIndex);
  void RegisterCamera(Zelto_Camera* camera);
  // Moves the player's car (or `vehicle`) and stops it.
  void Transport(Vec3 pos, Quat rot, Zelto_CarControllerV3* vehicle = nullptr);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Spawned(Zelto_CarControllerV3* vehicle);
  void Destroyed(Zelto_CarControllerV3* vehicle);
  Connection spawned_, destroyed_;
  Ref<Zelto_CarControllerV3> lastSpawned_;
  const void* playerIdentity_ = nullptr;  // compared only, never followed
};

}  // namespace ravik
