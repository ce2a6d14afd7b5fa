/*
 * Flies a camera drone from axis values that a second component copies out of the on-screen
 * sticks. Update turns the sticks for portrait shots, then runs either free flight or the locked
 * mode, which carries the drone along with its vehicle target. Yaw is put on the drone's body and
 * pitch on its camera. SaveState and Place work as a pair: the pose stored on disable is put back
 * on the next enable. The feeding component also hands over the current player car and caps the
 * height above it.
 */
#include "game/world/drone.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "game/world/sticks.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {

// A vector pointing almost straight up or down has no heading, so it gives zero instead of a
// division by a tiny length. Callers read zero as "no direction".
Vec3 Flat(Vec3 v) {
  v.y = 0;
  return glm::length(v) > 1e-5f ? glm::normalize(v) : Vec3(0);
}

// Takes off one turn at most and keeps the sign: 370 becomes 10, -370 becomes -10, and 300 stays
// 300.
float Wrap360(float a) { return a < -360 ? a + 360 : (a > 360 ? a - 360 : a); }

}  // namespace

void NEW_RAVIK_CharacterControl::Start() {
  characterController = GetComponent<CharacterController>();
  if (Camera* c = playerCamera.get()) c->SetEnabled(true);
  if (!vehicleTarget.get())
    if (Object* p = world().FindWithTag("Player")) {
      vehicleTarget = p;
      Vec3 d = p->transform().position() - transform().position();
      // With x first, the angle is a yaw measured from +z: a car straight along +x gives 90.
      orbitX = glm::degrees(std::atan2(d.x, d.z));
    }
  if (Object* t = vehicleTarget.get()) lastVehiclePosition = t->transform().position();
  SaveState();
  started_ = true;
}

void NEW_RAVIK_CharacterControl::SaveState() {
  lastDronePosition = transform().position();
  lastDroneRotation = transform().rotation();
  lastOrbitX = orbitX;
  lastOrbitY = orbitY;
}

// The controller is off while the pose is written, so the jump is a teleport and not a collided
// move.
void NEW_RAVIK_CharacterControl::Place(Vec3 p, Quat q) {
  CharacterController* cc = characterController.get();
  if (cc) cc->SetEnabled(false);
  transform().SetPositionAndRotation(p, q);
  if (cc) cc->SetEnabled(true);
  Physics::SyncTransforms();
}

void NEW_RAVIK_CharacterControl::OnDisable() {
  SaveState();
  wasActive = true;
}

void NEW_RAVIK_CharacterControl::OnEnable() {
  // On the first enable nothing has been saved yet, so the pose set in the scene stays.
  if (!wasActive) return;
  if (!characterController.get()) characterController = GetComponent<CharacterController>();
  Place(lastDronePosition, lastDroneRotation);
  orbitX = lastOrbitX;
  orbitY = lastOrbitY;
  // The car may have moved meanwhile: the follow starts from where it is now.
  if (Object* t = vehicleTarget.get()) lastVehiclePosition = t->transform().position();
}

void NEW_RAVIK_CharacterControl::SetVehicleTarget(Object* target) {
  vehicleTarget = target;
  if (target) lastVehiclePosition = target->transform().position();
}

void NEW_RAVIK_CharacterControl::SetVehicleLock(bool on) {
  if (on != isVehicleLockEnabled) ToggleVehicleLock();
}

void NEW_RAVIK_CharacterControl::ToggleVehicleLock() {
  isVehicleLockEnabled = !isVehicleLockEnabled;
  if (isVehicleLockEnabled && vehicleTarget.get()) {
    float pitch = transform().eulerAngles().x;
    // Euler angles may come as 0 to 360, while the orbit limits lie around zero: 350 becomes -10.
    orbitY = pitch > 180 ? pitch - 360 : pitch;
    // Without this, the distance the car drove while unlocked would be applied as one big move on
    // the first locked frame.
    lastVehiclePosition = vehicleTarget->transform().position();
  }
}

void NEW_RAVIK_CharacterControl::ResetDroneToDefault() {
  Object* t = vehicleTarget.get();
  if (!t) return;
  Transform& car = t->transform();
  Vec3 p = car.position() - car.forward() * 5.f + car.up() * 3.f;
  Vec3 look = car.position() - p;
  Place(p, glm::length(look) > 1e-4f ? LookRotation(glm::normalize(look)) : transform().rotation());
  // Saved at once, so a reset made while the drone is off still holds when it is enabled again.
  SaveState();
}

void NEW_RAVIK_CharacterControl::Update() {
  float dt = Time::deltaTime();
  Vec2 move = WalkAxis, look = LookAxis;
  if (isDik_Cekim) {
    // The camera is rolled a quarter turn, so the sticks are too: move (1, 0) becomes (0, 1),
    // which is forward. The climb axis is not turned.
    move = {-WalkAxis.y, WalkAxis.x};
    look = {-LookAxis.y, LookAxis.x};
  }
  if (isVehicleLockEnabled && vehicleTarget.get())
    Locked(move, look, dt);
  else
    FreeFlight(move, look, dt);
}

void NEW_RAVIK_CharacterControl::FreeFlight(Vec2 move, Vec2 look, float dt) {
  CharacterController* cc = characterController.get();
  if (!cc) return;
  cc->Move(Vec3Up * (RunAxis.y * kClimbFactor * dt));
  Input* in = Input::Current();
  float speed = in && in->GetKey("left shift") ? runningSpeed : walkingSpeed;
  // Only the level movement stops; climbing and looking still work.
  if (!canMove) speed = 0;
  Vec3 f = Flat(transform().forward()), r = Flat(transform().right());
  moveDirection = f * (move.y * speed) + r * (move.x * speed);
  cc->Move(moveDirection * dt);
  rotationX = std::clamp(rotationX - look.y * lookSpeed, -lookXLimit, lookXLimit);
  if (Camera* c = playerCamera.get()) c->transform().SetLocalRotation(Euler(rotationX, 0, isDik_Cekim ? 90.f : 0.f));
  transform().SetRotation(transform().rotation() * Euler(0, look.x * lookSpeed, 0));
}

void NEW_RAVIK_CharacterControl::Locked(Vec2 move, Vec2 look, float dt) {
  CharacterController* cc = characterController.get();
  Object* target = vehicleTarget.get();
  if (!cc || !target) return;
  Vec3 car = target->transform().position();
  // The car's step goes through the controller as well, so the drone can be held back by obstacles
  // while following.
  if (glm::length(car - lastVehiclePosition) > kFollowEpsilon) cc->Move(car - lastVehiclePosition);
  lastVehiclePosition = car;
  Vec3 f = Flat(transform().forward()), r = Flat(transform().right());
  cc->Move((f * (move.y * droneMoveSpeed) + r * (move.x * droneMoveSpeed) + Vec3Up * (RunAxis.y * droneVerticalSpeed)) *
           dt);
  if (glm::length(look) > kOrbitDeadZone) {
    orbitX += look.x * dragSpeed * 0.02f;
    orbitY = std::clamp(Wrap360(orbitY + dragSpeed * look.y * -0.0038f), minY, maxY);
  }
  Vec3 toCar = car - transform().position();
  // Right above or below the car there is no heading to turn to, and the drone keeps the one it
  // has.
  if (Vec3 flat = Flat(toCar); flat != Vec3(0)) {
    float yaw = glm::degrees(std::atan2(flat.x, flat.z)) + orbitX * 0.1f;
    // Covers a share of the remaining angle each frame: at 0.02 s and speed 3 that is 6%, so the
    // turn eases out.
    transform().SetRotation(Slerp(transform().rotation(), Euler(0, yaw, 0), dt * droneRotationSpeed));
  }
  if (Camera* c = playerCamera.get()) c->transform().SetLocalRotation(Euler(orbitY, 0, isDik_Cekim ? 90.f : 0.f));
}

void NEW_RAVIK_MobileInput::Awake() {
  if (!fps.get()) fps = GetComponent<NEW_RAVIK_CharacterControl>();
}

void NEW_RAVIK_MobileInput::Update() {
  NEW_RAVIK_CharacterControl* body = fps.get();
  if (!body) return;
  if (JoyStick* s = joyStick.get()) body->RunAxis = {s->InputDirection.x, s->InputDirection.y};
  if (JoyStick3* s = joyStick1.get()) body->WalkAxis = {s->InputDirection.x, s->InputDirection.y};
  if (VariableJoystick_Drone* s = lookJoystick.get()) body->LookAxis = s->Direction() * kLookScale;
  Zelto_SceneManager* sm = sceneManager.get() ? sceneManager.get() : Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (!car) return;
  player = &car->object();
  // Called only when the car changes, because it resets lastVehiclePosition; doing so every frame
  // would wipe out the step that the locked mode follows.
  if (body->vehicleTarget.get() != &car->object()) body->SetVehicleTarget(&car->object());
  float carY = car->transform().position().y;
  Vec3 p = transform().position();
  if (p.y - carY > maxHeightDifference) {
    // With the car at 0 m the ceiling is 150 m. With the car at -145 m it would be 5 m, so the 10
    // m floor is used.
    p.y = std::max(carY + maxHeightDifference, minGroundHeight);
    transform().SetPosition(p);
    Physics::SyncTransforms();
  }
}

}  // namespace ravik
