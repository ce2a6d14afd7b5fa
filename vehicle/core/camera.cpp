/*
 * Places the car camera once per frame and resets its state whenever the mode or the target
 * changes. ModeSetup attaches the camera object for the current mode and reports its field of view
 * through SetFov; LateUpdate then runs the follow method of that mode. The chase camera moves in
 * world space, the cockpit camera turns inside its parent, and the other two modes move a helper
 * object that carries the camera. Drags reach the chase and cockpit modes through the shared orbit
 * angles, which ease back to zero after a pause.
 */
#include "vehicle/core/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/prefs.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

namespace {
constexpr float kClimbLift = 3;                  // m the camera rises at most on a climb
constexpr float kClimbLiftAt = 80;               // degrees of nose-up for the full lift
constexpr float kFixedRange = 45;                // m before the roadside camera moves ahead
constexpr float kFixedLead = 35;                 // m ahead of the car it is placed
constexpr float kCinematicRadius = 9;            // m
constexpr float kCinematicSpeed = 12;            // degrees a second
constexpr Vec3 kDriverEye{-0.35f, 0.75f, 0.2f};  // m, in the car, for a car without a hood camera point
constexpr float kOrbitPitchMin = -20, kOrbitPitchMax = 60;
}  // namespace

Object& Zelto_Camera::cam() {
  Object* o = actualCamera.get();
  return o ? *o : object();
}

// The value is kept even when no callback is set, so fieldOfView holds the last one asked for.
void Zelto_Camera::SetFov(float fov) {
  fieldOfView = fov;
  if (onFieldOfView) onFieldOfView(fov);
}

float Zelto_Camera::CockpitFieldOfView() const {
  auto* slots = dynamic_cast<SlotModelLink*>(yeniModifiye.get());
  PrefStore* store = Zelto_Prefs::Store();
  if (!slots || !store) return kCockpitDefaultFov;
  // The key joins the slot model's suffix and the interior index, so a car can keep a different
  // angle for each interior.
  std::string key = Cat("HoodFov", slots->KeySuffix(), slots->InteriorIndex());
  if (!store->HasKey(key)) return kCockpitDefaultFov;
  float fov = store->GetFloat(key, kCockpitDefaultFov);
  // A stored value that is no angle at all reads as the default; a real one
  // stays within the hood camera's limits.
  if (!std::isfinite(fov) || fov <= 1 || fov >= 179) return kCockpitDefaultFov;
  return std::clamp(fov, TPSMinimumFOV, TPSMaximumFOV);
}

void Zelto_Camera::SetTarget(Zelto_CarControllerV3* vehicle) {
  cameraTarget.playerVehicle = vehicle;
  if (vehicle) {
    // Taken before ModeSetup below, which asks the hub for the chase distances and the slot model
    // for the cockpit angle.
    carPlayer = vehicle->carPlayer;
    yeniModifiye = vehicle->yeniModifiye;
    if (TPSAutoFocus) {
      // Fit the chase distance to the car's length (a coach needs more room).
      Vec3 size{4.5f, 1.4f, 1.8f};
      // The farthest wheel from the car's origin, along its length, stands for half the wheelbase.
      // A wheel at 3 m gives a length of 2 * 3 + 1.8 = 7.8 m, hence a distance of 10.14 m and a
      // height of 2.73 m. With no wheels the 4.5 m default stays and the lower limits of 6.5 m and
      // 2 m apply.
      float len = 0;
      for (auto* w : vehicle->AllWheelColliders())
        len = std::max(len, std::fabs(vehicle->transform().InverseTransformPoint(w->transform().position()).z));
      if (len > 0) size.x = 2 * len + 1.8f;
      TPSDistance = std::max(6.5f, size.x * 1.3f);
      TPSHeight = std::max(2.f, size.x * 0.35f);
    }
    targetRotation_ = vehicle->transform().rotation();
  }
  ModeSetup();
}

void Zelto_Camera::SetCameraMode(CameraMode mode) {
  cameraMode = mode;
  ModeSetup();
  // Marks the mode as set up, so LateUpdate does not set it up a second time.
  lastMode_ = mode;
}

void Zelto_Camera::ChangeCamera() {
  static constexpr CameraMode kOrder[] = {CameraMode::FreeTPS, CameraMode::FPS, CameraMode::FIXED,
                                          CameraMode::CINEMATIC, CameraMode::TPSFREE};
  int i = 0;
  for (int k = 0; k < 5; ++k)
    if (kOrder[k] == cameraMode) i = k;
  // The remainder closes the circle: from TPSFREE, at index 4, the next index is 5 % 5 = 0,
  // FreeTPS.
  SetCameraMode(kOrder[(i + 1) % 5]);
}

void Zelto_Camera::Orbit(float dx, float dy) {
  // A NaN added to orbitX would stay there through every later drag, so such input is dropped
  // whole.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  orbitX += dx;
  orbitY = std::clamp(orbitY + dy, kOrbitPitchMin, kOrbitPitchMax);
  // Restarts the wait of orbitReset seconds before the follow methods ease the angles back.
  lastOrbitTime_ = float(Time::time());
}

void Zelto_Camera::ModeSetup() {
  setUp_ = true;
  Zelto_CarControllerV3* car = cameraTarget.playerVehicle.get();
  if (car && !carPlayer) carPlayer = car->carPlayer;
  // Drag angles and damping speed belong to the previous view; kept, they would turn or throw the
  // camera as the new mode begins.
  orbitX = orbitY = 0;
  velocity_ = Vec3(0);
  fixedTracking_ = false;
  Transform& ct = cam().transform();
  switch (cameraMode) {
    case CameraMode::FreeTPS:
    case CameraMode::TPSFREE: {
      ct.SetParent(nullptr, true);
      SetFov(kFreeFov);
      // A hub's own distances replace the ones SetTarget fitted to the car's length; without a hub
      // the fitted ones stay.
      if (auto* hub = dynamic_cast<CarHubLink*>(carPlayer.get())) {
        TPSDistance = hub->tpsDistance();
        TPSHeight = hub->tpsHeight();
        TPSPitch = hub->tpsPitch();
      }
      break;
    }
    case CameraMode::FPS: {
      // Under the hood camera point; a car without one gets a driver's eye.
      Object* hood = car ? car->hoodCam.get() : nullptr;
      if (car) ct.SetParent(hood ? &hood->transform() : &car->transform(), false);
      ct.SetLocalPose(car && !hood ? kDriverEye : Vec3(0), Quat(1, 0, 0, 0));
      orbitY_Smoothed = 0;
      // Has to precede the next line, where CockpitFieldOfView needs the slot model to build its
      // key.
      if (car && !yeniModifiye) yeniModifiye = car->yeniModifiye;
      SetFov(CockpitFieldOfView());
      break;
    }
    case CameraMode::FIXED: {
      // Made once and reused on later visits to this mode, as is the cinematic pivot.
      if (!fixedCamera) fixedCamera = world().Create("Fixed Camera");
      ct.SetParent(&fixedCamera->transform(), false);
      ct.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
      SetFov(kFixedFov);
      fixedTracking_ = true;
      if (car) {
        // Placed 35 m ahead, 6 m to the right and 1.5 m up, so the car drives past the camera and
        // not through it.
        Vec3 p = car->transform().position() + car->transform().forward() * kFixedLead + car->transform().right() * 6.f;
        fixedCamera->transform().SetPosition(p + Vec3(0, 1.5f, 0));
      }
      break;
    }
    case CameraMode::CINEMATIC: {
      if (!cinematicCamera) cinematicCamera = world().Create("Cinematic Camera Pivot");
      // A rig may frame the shot through a child the scene animates.
      Transform* frame = cinematicCamera->transform().Find("Cinematic Frame");
      ct.SetParent(frame ? frame : &cinematicCamera->transform(), false);
      ct.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
      SetFov(kCinematicFov);
      break;
    }
  }
}

void Zelto_Camera::Start() {
  // SetTarget or SetCameraMode may have done the setup already; repeating it would discard any
  // drag made since.
  if (!setUp_) ModeSetup();
  lastMode_ = cameraMode;
}

void Zelto_Camera::FollowTPS(float dt) {
  Zelto_CarControllerV3* car = cameraTarget.playerVehicle.get();
  if (!car) return;
  Transform& t = car->transform();
  Vec3 target = t.position();
  if (Time::time() - lastOrbitTime_ > orbitReset) {
    // LerpAngle is used because yaw is unbounded; pitch is clamped in Orbit, so a plain Lerp will
    // do.
    orbitX = LerpAngle(orbitX, 0, dt * 2);
    orbitY = Lerp(orbitY, 0, dt * 2);
  }
  if (!useOrbitInTPSCameraMode) orbitX = orbitY = 0;
  orbitY_Smoothed = Lerp(orbitY_Smoothed, orbitY, dt * 8);
  Vec3 fwd = t.forward();
  fwd.y = 0;
  // A car pointing straight up or down has almost no level heading, and normalising that would
  // give NaN; the world's forward stands in.
  fwd = glm::length(fwd) > 1e-3f ? glm::normalize(fwd) : Vec3Forward;
  // Backwards, the camera swings round to look the way the car goes.
  if (car->speed < -5) fwd = -fwd;
  float yaw = std::atan2(fwd.x, fwd.z) * kRad2Deg + orbitX;
  // On a climb (nose up, pitch above 180) the camera rises with it.
  float pitch = t.eulerAngles().x;
  // With the nose 20 degrees up the angle reads 340, so the lift is 3 * 20 / 80 = 0.75 m; from 80
  // degrees on it stays at 3 m.
  float lift = pitch > 180 ? kClimbLift * std::min((360 - pitch) / kClimbLiftAt, 1.f) : 0.f;
  Quat around = Euler(orbitY_Smoothed, yaw, 0);
  // The distance is turned with the orbit, while height and lift are added in world space, so the
  // camera does not tilt with the car.
  Vec3 want = target + around * Vec3(0, 0, -TPSDistance) + Vec3(0, TPSHeight + lift, 0);
  Transform& ct = cam().transform();
  Vec3 pos = SmoothDamp(ct.position(), want, velocity_, TPSFollowTime, dt);
  // A broken damping result is replaced by the wanted position, so it does not reach the
  // transform.
  if (!Finite(pos)) pos = want;
  Vec3 look = target + Vec3(0, TPSHeight * 0.35f, 0) - pos;
  // When the camera sits on the look point there is no direction to face, so the present rotation
  // is kept.
  Quat rot = glm::length(look) > 1e-3f ? LookRotation(glm::normalize(look)) : ct.rotation();
  ct.SetPositionAndRotation(pos, rot * Euler(TPSPitch * 0.25f, 0, 0));
}

// Sets the local rotation alone; position and the car's own movement come from the parent chosen
// in ModeSetup.
void Zelto_Camera::FollowFPS(float dt) {
  Transform& ct = cam().transform();
  if (!useOrbitInHoodCameraMode) orbitX = orbitY = 0;
  if (Time::time() - lastOrbitTime_ > orbitReset) {
    orbitX = LerpAngle(orbitX, 0, dt * 3);
    orbitY = Lerp(orbitY, 0, dt * 3);
  }
  orbitY_Smoothed = Lerp(orbitY_Smoothed, orbitY, dt * 8);
  ct.SetLocalRotation(Euler(orbitY_Smoothed, orbitX, 0));
}

void Zelto_Camera::FollowFixed(float) {
  Zelto_CarControllerV3* car = cameraTarget.playerVehicle.get();
  Object* fixed = fixedCamera.get();
  if (!car || !fixed || !fixedTracking_) return;
  Transform& t = car->transform();
  Transform& ft = fixed->transform();
  // The camera stands still until the car is over 45 m away, then jumps ahead. The new spot is
  // about 35.5 m from the car, inside the range, so it does not jump again in the next frame.
  if (glm::length(ft.position() - t.position()) > kFixedRange) {
    Vec3 p = t.position() + t.forward() * kFixedLead + t.right() * 6.f;
    ft.SetPosition(p + Vec3(0, 1.5f, 0));
  }
  Vec3 look = t.position() - ft.position();
  if (glm::length(look) > 1e-3f) ft.SetRotation(LookRotation(glm::normalize(look)));
}

void Zelto_Camera::FollowCinematic(float dt) {
  Zelto_CarControllerV3* car = cameraTarget.playerVehicle.get();
  Object* pivot = cinematicCamera.get();
  if (!car || !pivot) return;
  // At 12 degrees a second a full circle takes 30 s; wrapping keeps the angle small however long
  // the mode runs.
  cinematicAngle_ = Repeat360(cinematicAngle_ + kCinematicSpeed * dt);
  Vec3 c = car->transform().position();
  Vec3 p = c + AngleAxis(cinematicAngle_, Vec3Up) * Vec3(0, 1.2f, -kCinematicRadius);
  Vec3 look = c - p;
  // The pivot is 9 m out from the car, so look has a length and can be normalised without a test.
  pivot->transform().SetPositionAndRotation(p, LookRotation(glm::normalize(look)));
}

void Zelto_Camera::LateUpdate() {
  // While the game is paused neither the following nor a pending mode change runs.
  if (Time::timeScale() <= 0) return;
  float dt = Time::deltaTime();
  switch (cameraMode) {
    case CameraMode::FPS:
      FollowFPS(dt);
      break;
    case CameraMode::FreeTPS:
    case CameraMode::TPSFREE:
      FollowTPS(dt);
      break;
    case CameraMode::FIXED:
      FollowFixed(dt);
      break;
    case CameraMode::CINEMATIC:
      FollowCinematic(dt);
      break;
  }
  // Catches code that writes cameraMode directly. The new mode's follow has by then run once
  // without its setup, which is why the follow methods return when their helper object is missing.
  if (cameraMode != lastMode_) {
    ModeSetup();
    lastMode_ = cameraMode;
  }
}

}  // namespace ravik
