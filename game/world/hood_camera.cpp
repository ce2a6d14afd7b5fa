/*
 * Lets the player shift the cockpit camera's point and change its field of view, and keeps both in
 * the preference store. UpdateCamPos runs once after a delay: it finds the car, its slot model and
 * cabin, then the point, the limits and the stored values. Afterwards the two sticks call Movement
 * or Distance while dragged and the matching save on release. Loads and saves both go through Key,
 * whose empty result means the car is not known and nothing is read or written. The point's stick
 * holds a reference to the controller, while the field-of-view stick uses the static instance.
 */
#include "game/world/hood_camera.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

RAVIK_STATIC_RESET(HoodCameraStatics, [] { Car_FPS_CamController::instance = nullptr; });

void Car_FPS_CamController::Start() {
  instance = this;
  Invoke("UpdateCamPos", kSetUpDelay, [this] { UpdateCamPos(); });
}

void Car_FPS_CamController::OnDestroy() {
  // A controller that another one has already replaced must not clear its successor.
  if (instance.get() == this) instance = nullptr;
}

std::string Car_FPS_CamController::Key(const char* stem) const {
  NEW_RAVIK_Yeni_Modifiye_2* slots = yeniModifiye.get();
  if (!slots || slots->CarID.empty()) return {};
  // The parts are joined without a separator: CarID "A7" with interior 2 gives "HoodFovA72" for
  // the field of view.
  return Cat(stem, slots->CarID, slots->aracIcModifiyeID);
}

void Car_FPS_CamController::UpdateCamPos() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (car) yeniModifiye = car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  NEW_RAVIK_Yeni_Modifiye_2* slots = yeniModifiye.get();
  Arac_Ic_Modifiye* cabin = slots ? slots->CurrentInterior() : nullptr;
  // A point assigned beforehand is kept. Otherwise the cabin's own point comes first and the car's
  // is the fallback.
  if (!hoodCam.get() && car) {
    if (cabin && cabin->HoodCamera.get())
      hoodCam = cabin->HoodCamera;
    else
      hoodCam = car->hoodCam;
  }
  if (cabin) {
    verticalClamp = {cabin->cameraMax_Height, cabin->cameraMin_Height};
    horizontalClamp = {cabin->cameraMax_Horizontal, cabin->cameraMin_Horizontal};
  }
  // A cabin made without limits still lets the player lean a little.
  if (verticalClamp == Vec2(0) && horizontalClamp == Vec2(0)) {
    verticalClamp = kDefaultVertical;
    horizontalClamp = kDefaultHorizontal;
  }
  Object* point = hoodCam.get();
  if (!point) return;
  Transform& t = point->transform();
  // Read before the stored position is applied, because Movement measures its limits from this
  // point and not from where the player left it.
  initialLocalPosition = t.localPosition();
  PrefStore* store = PrefStore::Current();
  Vec3 p = initialLocalPosition;
  if (store) {
    // Each axis is loaded on its own, and one without a stored value keeps the initial one. Depth
    // is never stored.
    if (std::string k = Key(kMoveXKey); !k.empty() && store->HasKey(k)) p.x = store->GetFloat(k, p.x);
    if (std::string k = Key(kMoveYKey); !k.empty() && store->HasKey(k)) p.y = store->GetFloat(k, p.y);
  }
  t.SetLocalPosition(p);
  if (Zelto_Camera* cam = zeltoCam.get()) {
    std::string k = Key(kFovKey);
    float fov = store && !k.empty() && store->HasKey(k) ? store->GetFloat(k, kDefaultFov) : kDefaultFov;
    cam->SetFieldOfView(fov);
  }
}

void Car_FPS_CamController::Movement(float InputHorizontal, float InputVertical) {
  Object* point = hoodCam.get();
  if (!point) return;
  float dt = Time::deltaTime();
  Transform& t = point->transform();
  Vec3 p = t.localPosition() + Vec3(positionSpeed * InputHorizontal * dt, positionSpeed * InputVertical * dt, 0);
  // Unlike std::clamp, this stays defined when a cabin's limits give a lower bound above the upper
  // one.
  auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  // The limits are offsets: from an initial x of 0.3 with -0.15 and 0.15, the point stays between
  // 0.15 and 0.45.
  p.x = clamp(p.x, initialLocalPosition.x + horizontalClamp.x, initialLocalPosition.x + horizontalClamp.y);
  p.y = clamp(p.y, initialLocalPosition.y + verticalClamp.x, initialLocalPosition.y + verticalClamp.y);
  t.SetLocalPosition(p);
}

void Car_FPS_CamController::SaveMovement() {
  Object* point = hoodCam.get();
  PrefStore* store = PrefStore::Current();
  std::string kx = Key(kMoveXKey), ky = Key(kMoveYKey);
  // Both keys are built from the same car data, so they are empty together and testing one is
  // enough.
  if (!point || !store || kx.empty()) return;
  Vec3 p = point->transform().localPosition();
  store->SetFloat(kx, p.x);
  store->SetFloat(ky, p.y);
}

void Car_FPS_CamController::Distance(float value) {
  Zelto_Camera* cam = zeltoCam.get();
  if (!cam) return;
  // A positive value narrows the view: at speed 40, value 0.5 and a 0.02 s frame it loses 0.4
  // degrees.
  float fov =
      std::clamp(cam->fieldOfView - fovSpeed * value * Time::deltaTime(), cam->TPSMinimumFOV, cam->TPSMaximumFOV);
  cam->SetFieldOfView(fov);
}

void Car_FPS_CamController::SaveDistance() {
  Zelto_Camera* cam = zeltoCam.get();
  PrefStore* store = PrefStore::Current();
  std::string k = Key(kFovKey);
  if (!cam || !store || k.empty() || !hoodCam.get()) return;
  store->SetFloat(k, cam->fieldOfView);
}

// ---- the point's stick ----

void Zelto_UIJoystick::Start() {
  if (RectTransform* bg = backgroundSprite.get()) joystickPosition = bg->screenPosition();
}

void Zelto_UIJoystick::Centre() {
  inputVector = Vec2(0);
  if (RectTransform* h = handleSprite.get()) h->anchoredPosition = Vec2(0);
}

void Zelto_UIJoystick::OnEnable() { Centre(); }

void Zelto_UIJoystick::OnDisable() {
  KeyPressedStick::OnDisable();
  // A stick hidden in the middle of a drag must not come back with its old input.
  Centre();
}

void Zelto_UIJoystick::OnPointerDown(const PointerEvent& e) { NoteFinger(e, true); }

void Zelto_UIJoystick::OnDrag(const PointerEvent& e) {
  RectTransform* bg = backgroundSprite.get();
  if (!bg) return;
  // Read again on each drag, so a background that has moved since Start still gives the right
  // centre.
  joystickPosition = bg->screenPosition();
  Vec2 d = e.position - joystickPosition;
  // Half the background's width in screen pixels, the unit of the pointer: 200 canvas units at
  // scale 1.5 give 150.
  float r = bg->size().x * 0.5f * bg->scaleFactor();
  if (r <= 0) return;
  float len = glm::length(d);
  // Inside the rim the input grows with distance, and beyond it only the direction counts: with r
  // at 150, a pull of 75 px gives 0.5 and one of 300 px gives 1.
  inputVector = len <= r ? d / r : (len < 0.00001f ? Vec2(0) : d / len);
  // Back to canvas units for the handle: full input at r 150 and scale 1.5 moves it 100 units.
  if (RectTransform* h = handleSprite.get()) h->anchoredPosition = inputVector * (r / bg->scaleFactor());
  if (Car_FPS_CamController* hood = hoodCam.get()) hood->Movement(inputVector.x, inputVector.y);
}

void Zelto_UIJoystick::OnPointerUp(const PointerEvent& e) {
  NoteFinger(e, false);
  Centre();
  // Stored even when it did not move.
  if (Car_FPS_CamController* hood = hoodCam.get()) hood->SaveMovement();
}

bool Zelto_UIJoystick::KeyFrame(Vec2& centre, Vec2& reach) const {
  RectTransform* bg = backgroundSprite.get();
  // Before layout the size and position mean nothing yet, so no frame is given.
  if (!bg || !bg->laidOut()) return false;
  centre = bg->screenPosition();
  reach = Vec2(bg->size().x * 0.5f * bg->scaleFactor());
  return true;
}

// ---- the field-of-view stick ----

void VerticalJoystick::Start() {
  handleRect = GetComponent<RectTransform>();
  if (RectTransform* h = handleRect.get()) initialPosition = h->anchoredPosition;
}

void VerticalJoystick::OnPointerDown(const PointerEvent& e) {
  NoteFinger(e, true);
  pressed_ = true;
}

void VerticalJoystick::OnDrag(const PointerEvent& e) {
  RectTransform* h = handleRect.get();
  Transform* parent = h ? h->transform().parent() : nullptr;
  // The pointer is read in the parent's space, since the handle moves during the drag and would
  // shift its own origin.
  RectTransform* area = parent ? parent->object().GetComponent<RectTransform>() : nullptr;
  Vec2 local;
  if (!area || !area->ScreenToLocal(e.position, local)) return;
  float diff = local.y - initialPosition.y;
  h->anchoredPosition = {initialPosition.x, initialPosition.y + std::clamp(diff, -maxDragDistance, maxDragDistance)};
  // Taken from the unclamped drag: 150 units with a limit of 100 leave the handle at 100 but give
  // 1.5, so the view changes at 60 degrees a second instead of 40.
  verticalValue = diff / maxDragDistance;
  if (Car_FPS_CamController* hood = Car_FPS_CamController::instance.get()) hood->Distance(verticalValue);
}

void VerticalJoystick::OnPointerUp(const PointerEvent& e) {
  NoteFinger(e, false);
  pressed_ = false;
  if (RectTransform* h = handleRect.get()) h->anchoredPosition = initialPosition;
  verticalValue = 0;
  if (Car_FPS_CamController* hood = Car_FPS_CamController::instance.get()) hood->SaveDistance();
}

bool VerticalJoystick::KeyFrame(Vec2& centre, Vec2& reach) const {
  RectTransform* h = handleRect.get();
  Transform* parent = h ? h->transform().parent() : nullptr;
  RectTransform* area = parent ? parent->object().GetComponent<RectTransform>() : nullptr;
  if (!h || !area || !area->laidOut()) return false;
  // Uses the rest position, so the centre stays put while the handle is pulled away.
  centre = area->LocalToScreen(initialPosition);
  reach = Vec2(maxDragDistance * area->scaleFactor());
  return true;
}

}  // namespace ravik
