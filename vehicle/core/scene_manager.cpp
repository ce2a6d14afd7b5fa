/*
 * Keeps the list of live cars, decides which one the player drives, and passes shared choices
 * (behaviour, control, camera target) on to them. Cars reach it through the controllers' static
 * spawn and destroy events, through the search in Awake, or straight from SpawnVehicle, and all of
 * these routes end in Spawned, which tolerates repeats. RegisterPlayerVehicle is where a car
 * becomes the player's: it releases the old one, points the camera and raises OnVehicleChanged.
 * The chosen behaviour index is remembered here, so cars that arrive later get the same behaviour
 * as those already listed.
 */
#include "vehicle/core/scene_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

RAVIK_STATIC_RESET(ZeltoSceneManagerStatics, [] { Zelto_SceneManager::Instance = nullptr; });

void Zelto_SceneManager::Awake() {
  Instance = this;
  // Cars enabled before the registry: take them in now.
  for (auto* v : world().FindObjectsOfType<Zelto_CarControllerV3>()) Spawned(v);
}

void Zelto_SceneManager::OnEnable() {
  Instance = this;
  // The connections are kept so that OnDisable can drop them; while disabled, the manager hears of
  // no new or destroyed cars.
  spawned_ = Zelto_CarControllerV3::OnVehicleSpawned.Connect(this, &Zelto_SceneManager::Spawned);
  destroyed_ = Zelto_CarControllerV3::OnVehicleDestroyed.Connect(this, &Zelto_SceneManager::Destroyed);
}

void Zelto_SceneManager::OnDisable() {
  spawned_.Disconnect();
  destroyed_.Disconnect();
}

void Zelto_SceneManager::OnDestroy() {
  // Cleared only while it still points here, so a manager that has since taken over keeps its
  // place.
  if (Instance == this) Instance = nullptr;
}

// Hands back a fresh vector of plain pointers with emptied handles skipped, so a caller can loop
// over it even if the registry list changes meanwhile.
std::vector<Zelto_CarControllerV3*> Zelto_SceneManager::Vehicles() const {
  std::vector<Zelto_CarControllerV3*> out;
  for (auto& r : allVehicles)
    if (auto* v = r.get()) out.push_back(v);
  return out;
}

void Zelto_SceneManager::Spawned(Zelto_CarControllerV3* vehicle) {
  if (!vehicle) return;
  // Handles of cars that are gone are swept out at each announcement, which keeps the list from
  // growing with dead entries.
  std::erase_if(allVehicles, [](const Ref<Zelto_CarControllerV3>& r) { return !r; });
  // A car announces itself once or twice; it is listed once.
  bool known = std::any_of(allVehicles.begin(), allVehicles.end(), [&](auto& r) { return r.get() == vehicle; });
  if (!known) allVehicles.push_back(vehicle);
  // With the index at -1 the car is left as it is; otherwise the behaviour is applied again at
  // every announcement, not just the first. The bound check matters because the settings in force
  // may hold fewer behaviours than when the index was chosen.
  if (activeBehaviorIndex >= 0)
    if (const auto* b = Zelto_Settings::InstanceOrDefaults().behaviorTypes.data();
        b && activeBehaviorIndex < int(Zelto_Settings::InstanceOrDefaults().behaviorTypes.size()))
      vehicle->ApplyBehavior(b[activeBehaviorIndex]);
  if (registerLastSpawnedVehicleAsPlayerVehicle && lastSpawned_ != vehicle) {
    // Must be stored before the call below: RegisterPlayerVehicle calls Spawned again for the same
    // car, and this is what ends the recursion.
    lastSpawned_ = vehicle;
    RegisterPlayerVehicle(vehicle);
  }
}

void Zelto_SceneManager::Destroyed(Zelto_CarControllerV3* vehicle) {
  std::erase_if(allVehicles, [&](const Ref<Zelto_CarControllerV3>& r) { return !r || r.get() == vehicle; });
  // The handle may already read empty while the car goes: compare by identity.
  if (activePlayerVehicle.get() == vehicle || (!activePlayerVehicle && playerIdentity_ == vehicle)) {
    activePlayerVehicle = nullptr;
    playerIdentity_ = nullptr;
    OnVehicleChanged();
  }
}

Object* Zelto_SceneManager::SpawnVehicle(const VehicleTemplate& vehicle, Vec3 pos, Quat rot, bool registerAsPlayer,
                                         bool isControllable, bool isEngineRunning) {
  if (!vehicle) {
    Log::Error("vehicles: SpawnVehicle without a template");
    return nullptr;
  }
  Object* root = vehicle(world(), pos, rot);
  auto* cc = root ? root->GetComponent<Zelto_CarControllerV3>() : nullptr;
  if (!cc) {
    Log::Error("vehicles: the template made no car controller");
    // The object the template built is still returned, but it is not listed and the control and
    // engine flags have no effect on it.
    return root;
  }
  if (isEngineRunning)
    cc->StartEngine(true);
  else
    cc->KillEngine();
  // Lists the car even if its own announcement never reached this manager; if it did, this is a
  // harmless repeat.
  Spawned(cc);
  if (registerAsPlayer)
    RegisterPlayerVehicle(cc, isControllable);
  else
    cc->canControl = isControllable;
  return root;
}

Object* Zelto_SceneManager::SpawnVehicle(int index, Vec3 pos, Quat rot, bool registerAsPlayer, bool isControllable,
                                         bool isEngineRunning) {
  if (index < 0 || index >= int(spawnableVehicles.size())) {
    Log::Error(Cat("vehicles: no spawnable vehicle ", index, " of ", spawnableVehicles.size()));
    return nullptr;
  }
  return SpawnVehicle(spawnableVehicles[size_t(index)], pos, rot, registerAsPlayer, isControllable, isEngineRunning);
}

// A null vehicle leaves the scene without a player car: the old one loses control and listeners
// are told, but the camera keeps its target, unlike in DeRegisterPlayerVehicle.
void Zelto_SceneManager::RegisterPlayerVehicle(Zelto_CarControllerV3* vehicle, bool isControllable) {
  if (vehicle) Spawned(vehicle);
  if (Zelto_CarControllerV3* old = activePlayerVehicle.get(); old && old != vehicle) old->canControl = false;
  activePlayerVehicle = vehicle;
  playerIdentity_ = vehicle;
  if (vehicle) vehicle->canControl = isControllable;
  if (Zelto_Camera* cam = activePlayerCamera.get(); cam && vehicle) cam->SetTarget(vehicle);
  OnVehicleChanged();
}

void Zelto_SceneManager::RegisterPlayerVehicle(Zelto_CarControllerV3* vehicle, bool isControllable, bool engineState) {
  if (vehicle) {
    // The engine is switched first, so that OnVehicleChanged listeners find the car already in the
    // requested state.
    if (engineState)
      vehicle->StartEngine(true);
    else
      vehicle->KillEngine();
  }
  RegisterPlayerVehicle(vehicle, isControllable);
}

void Zelto_SceneManager::DeRegisterPlayerVehicle() {
  if (Zelto_CarControllerV3* v = activePlayerVehicle.get()) v->canControl = false;
  activePlayerVehicle = nullptr;
  playerIdentity_ = nullptr;
  if (Zelto_Camera* cam = activePlayerCamera.get()) cam->SetTarget(nullptr);
  OnVehicleChanged();
}

void Zelto_SceneManager::SetControl(bool isControllable) {
  if (Zelto_CarControllerV3* v = activePlayerVehicle.get()) v->canControl = isControllable;
}

void Zelto_SceneManager::SetController(ControllerType type) {
  activeController = type;
  // Without a loaded settings asset only activeController changes; the events below are raised
  // either way.
  if (Zelto_Settings* s = Zelto_Settings::Instance()) s->mobileControllerEnabled = type == ControllerType::Mobile;
  OnControllerChanged();
  OnVehicleChanged();  // the mobile buttons re-check themselves on this
}

void Zelto_SceneManager::SetMobileController(int mode) {
  if (mode < 0 || mode > 3) {
    Log::Warn(Cat("vehicles: mobile controller ", mode, " is not one of 0..3"));
    return;
  }
  if (Zelto_Settings* s = Zelto_Settings::Instance()) s->mobileController = Zelto_Settings::MobileController(mode);
  OnControllerChanged();
}

void Zelto_SceneManager::SetBehavior(int behaviorIndex) {
  const auto& types = Zelto_Settings::InstanceOrDefaults().behaviorTypes;
  if (behaviorIndex < 0 || behaviorIndex >= int(types.size())) {
    Log::Warn(Cat("vehicles: behaviour ", behaviorIndex, " is not one of the ", types.size()));
    return;
  }
  // Remembered for Spawned, which applies it to cars that appear later; with five behaviours, 0 to
  // 4 are accepted.
  activeBehaviorIndex = behaviorIndex;
  if (Zelto_Settings* s = Zelto_Settings::Instance()) s->behaviorSelectedIndex = behaviorIndex;
  for (auto* v : Vehicles()) v->ApplyBehavior(types[behaviorIndex]);
  OnBehaviorChanged();
}

void Zelto_SceneManager::RegisterCamera(Zelto_Camera* camera) {
  activePlayerCamera = camera;
  // Covers a camera that registers after the player's car; the opposite order is handled in
  // RegisterPlayerVehicle.
  if (camera && activePlayerVehicle) camera->SetTarget(activePlayerVehicle.get());
}

void Zelto_SceneManager::Transport(Vec3 pos, Quat rot, Zelto_CarControllerV3* vehicle) {
  if (!vehicle) vehicle = activePlayerVehicle.get();
  if (!vehicle || !Finite(pos)) return;
  if (Rigidbody* rb = vehicle->rigid()) {
    rb->SetPositionAndRotation(pos, rot);
    // Both velocities are zeroed because moving the body does not by itself stop it, and the car
    // would go on from the new place at its old speed.
    rb->SetVelocity(Vec3(0));
    rb->SetAngularVelocity(Vec3(0));
  } else {
    vehicle->transform().SetPositionAndRotation(pos, rot);
  }
}

}  // namespace ravik
