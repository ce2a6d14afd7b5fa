/*
 * Moves the walker's input state, camera targets and stick between walking and driving as the
 * scene's handlers call in. TakeWalker comes first: it caches the walker's components and camera
 * points, and the later handlers read those cached handles instead of looking them up again.
 * GotOut and GotIn then switch the input record's state and the car's marker in opposite
 * directions, while WalkerView swaps the first- and third-person sets. A handle that is empty
 * skips its own step and leaves the rest to run.
 */
#include "game/world/on_foot_scene.hpp"

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "game/world/chairs.hpp"
#include "game/world/follow_camera.hpp"
#include "game/world/sticks.hpp"
#include "game/world/walker.hpp"
#include "game/world/waypoints.hpp"

namespace ravik {

// The networked scene wins when both instances exist. Null comes back when there is no scene, no
// on-foot side on it, or no walker taken yet, so callers must check.
KolvoInputs* NEW_RAVIK_OnFootScene::SceneInputs() {
  NEW_RAVIK_DrivingScene* scene = NEW_RAVIK_PhotonDemo::Instance.get();
  if (!scene) scene = NEW_RAVIK_Demo::Instance.get();
  auto* side = scene ? scene->GetComponent<NEW_RAVIK_OnFootScene>() : nullptr;
  return side ? side->_mobileInput.get() : nullptr;
}

void NEW_RAVIK_OnFootScene::TakeWalker(NEW_RAVIK_DrivingScene& scene, Object* walker) {
  // A null walker leaves the handles from the previous call in place.
  if (!walker) return;
  _mobileInput = walker->GetComponent<KolvoInputs>();
  third_Person = walker->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>();
  animator_Kontrol = walker->GetComponent<Animator_Kontrol>();
  if (auto* body = third_Person.get()) {
    fps_Position = body->kameraPos2;
    tpsPosition = body->kameraPos1;
  }
  if (auto* ak = animator_Kontrol.get()) ak->joystick = Tps_Joystick;
  if (auto* sit = walker->GetComponent<CharacterSitHandler>()) sit->kapiButon = scene.kapiButon;
}

void NEW_RAVIK_OnFootScene::GotOut(NEW_RAVIK_DrivingScene& scene, Object& car, float yaw) {
  if (KolvoInputs* in = _mobileInput.get()) {
    in->_playerDurum = player_Durum::disarida;
    if (FollowCamera* rig = tpsVirtualCamera.get()) rig->follow = in->cameraPos;
  }
  // The car is marked on screen while the player is away from it.
  if (auto* mark = car.GetComponent<WaypointTarget>()) mark->ActivateWaypoint();
  // Getting out starts in third person, so a first-person stick left by an earlier WalkerView is
  // replaced here.
  if (auto* ak = animator_Kontrol.get()) ak->joystick = Tps_Joystick;
  if (auto* body = third_Person.get()) {
    body->_mainCamera = scene.tpsMainCamera;
    body->CameraTarget = tpsPosition;
    // The camera starts behind the character, looking a little down.
    body->_cameraTargetYaw = yaw;
    body->_cameraTargetPitch = kGetOutPitch;
    // The camera point is turned to the same yaw and pitch as the body's stored targets, so the
    // two agree from the start.
    if (Object* t = tpsPosition.get()) t->transform().SetRotation(Euler(kGetOutPitch, yaw, 0));
  }
}

void NEW_RAVIK_OnFootScene::GettingIn(NEW_RAVIK_DrivingScene& scene) {
  // A seated walker stands first: the chair is free again.
  if (Object* walker = scene.FPS_Player.get())
    if (auto* sit = walker->GetComponent<CharacterSitHandler>())
      if (Chair* c = sit->currentChair.get(); c && c->IsOccupied()) c->StandUp(Chair::LocalActor(), walker);
}

void NEW_RAVIK_OnFootScene::GotIn(NEW_RAVIK_DrivingScene&, Object* car) {
  if (KolvoInputs* in = _mobileInput.get()) {
    in->_playerDurum = player_Durum::arabada;
    // Clears both inputs, so a stick held while getting in doesn't leave its last value in the
    // record.
    in->move = in->look = Vec2(0);
  }
  if (car)
    if (auto* mark = car->GetComponent<WaypointTarget>()) mark->DeactivateWaypoint();
}

void NEW_RAVIK_OnFootScene::WalkerView(NEW_RAVIK_DrivingScene& scene, bool firstPerson) {
  if (auto* ak = animator_Kontrol.get()) ak->joystick = firstPerson ? Fps_Joystick : Tps_Joystick;
  // Only the rig of the chosen view is given a new follow point; the other keeps the one it had.
  if (FollowCamera* rig = (firstPerson ? fpsVirtualCamera : tpsVirtualCamera).get())
    if (KolvoInputs* in = _mobileInput.get()) rig->follow = firstPerson ? in->fps_Pos : in->cameraPos;
  if (auto* body = third_Person.get()) {
    body->_mainCamera = firstPerson ? scene.fpsMainCamera : scene.tpsMainCamera;
    body->CameraTarget = firstPerson ? fps_Position : tpsPosition;
  }
}

void NEW_RAVIK_OnFootScene::RollCamera(float degrees) {
  if (auto* body = third_Person.get()) body->rotZ = degrees;
}

void NEW_RAVIK_OnFootScene::MarkerCamera(Object* camera) {
  if (WaypointUIManager* w = waypointManager.get()) w->ChangeCamera(camera ? camera->GetComponent<Camera>() : nullptr);
}

}  // namespace ravik
