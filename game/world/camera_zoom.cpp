/*
 * Turns touches and the mouse wheel into camera distance, height and field of view, and lets one
 * finger orbit a simpler camera. InitializeForCurrentVehicle picks a preset by vehicle type and
 * hands it to the camera, to the vehicle and to the limits that the gestures clamp against. Update
 * then handles lifted fingers first, a change of camera mode next, and the gestures of the current
 * mode last. Finger distance and midpoint are carried from frame to frame, so a gesture applies
 * the change since its last reading.
 */
#include "game/world/camera_zoom.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/flow/car_hub.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {

using Mode = Zelto_Camera::CameraMode;

// The pointers refer to the input's own fingers; the callers use them within the same update and
// do not store them.
std::vector<const Finger*> Touches() {
  std::vector<const Finger*> out;
  if (Input* in = Input::Current())
    for (const Finger& f : in->fingers())
      if (f.touch && f.down && !f.onUi) out.push_back(&f);
  return out;
}

}  // namespace

void CameraZoomScene::Awake() {
  Invoke("InitializeForCurrentVehicle", 1, [this] { InitializeForCurrentVehicle(); });
}

void CameraZoomScene::Start() {
  // Recorded here so that the first Update does not take the starting mode for a change.
  if (Zelto_Camera* c = zelto_Camera.get()) lastCameraMode = c->cameraMode;
  ApplySavedFov();
}

void CameraZoomScene::OnVehicleChanged() {
  // Runs the same setup as Awake with a shorter wait. With a camera set, it puts distance, height
  // and pitch back to the preset, which drops any zoom made since.
  Invoke("InitializeForCurrentVehicle", 0.1f, [this] { InitializeForCurrentVehicle(); });
}

void CameraZoomScene::ApplySavedFov() {
  Zelto_Camera* c = zelto_Camera.get();
  // The value outlives a change of mode, so coming back to the cinematic mode restores the last
  // zoom.
  if (c && c->cameraMode == Mode::CINEMATIC) c->SetFieldOfView(cinematicCurrentFOV);
}

void CameraZoomScene::InitializeForCurrentVehicle() {
  Zelto_Camera* c = zelto_Camera.get();
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  // Without a scene manager or an active vehicle the car preset applies.
  bool bus = car && car->carType == Zelto_CarControllerV3::CarType::otobus;
  const Preset& p = bus ? kBus : kCar;
  if (c) {
    // The preset is the camera's placement now; the car's size no longer refits it.
    c->TPSAutoFocus = false;
    c->TPSDistance = p.distance;
    c->TPSHeight = p.height;
    c->TPSPitch = p.pitch;
    // The car keeps it, so a change of mode comes back to it.
    if (auto* hub = car ? car->GetComponent<AllCars_Player>() : nullptr) {
      hub->TpsDistance = p.distance;
      hub->TpsHeight = p.height;
      hub->TpsPitch = p.pitch;
    }
  }
  freeTPSMinDistance = p.minDistance;
  freeTPSMaxDistance = p.maxDistance;
  activeMinDistance = bus ? busMinDistance : carMinDistance;
  activeMaxDistance = bus ? busMaxDistance : carMaxDistance;
  activeThreshold = bus ? busThreshold : carThreshold;
  activeMinHeight = p.minHeight;
  activeMaxHeight = p.maxHeight;
  ApplySavedFov();
}

bool CameraZoomScene::Inside(Vec2 screen) const {
  RectTransform* r = zoomPanel.get();
  // With no panel set, the whole screen accepts the gesture.
  return !r || r->screenRect().Contains(screen);
}

void CameraZoomScene::Update() {
  Zelto_Camera* c = zelto_Camera.get();
  if (!c || !c->isActiveAndEnabled()) return;
  // A finger lifted anywhere ends the turning and the height drag.
  if (Input* in = Input::Current())
    for (const Finger& f : in->fingers())
      if (f.touch && f.released) {
        c->isTurning = false;
        isTwoFingerDragging = false;
      }
  if (c->cameraMode != lastCameraMode) {
    lastCameraMode = c->cameraMode;
    ApplySavedFov();
  }
  auto touches = Touches();
  // Exactly two: with three fingers down, a and b are null, and the handlers test two before they
  // read them.
  bool two = touches.size() == 2;
  const Finger* a = two ? touches[0] : nullptr;
  const Finger* b = two ? touches[1] : nullptr;
  if (c->cameraMode == Mode::CINEMATIC) {
    CinematicPinch(a, b, two);
    HeightDrag(a, b, two);
    // A second finger ends the turning, which leaves the gesture to the pinch and the height drag.
    c->isTurning = touches.size() == 1;
  } else if (c->cameraMode == Mode::TPSFREE || c->cameraMode == Mode::FreeTPS) {
    FreePinch(a, b, two);
    HeightDrag(a, b, two);
  }
}

void CameraZoomScene::CinematicPinch(const Finger* a, const Finger* b, bool two) {
  Zelto_Camera* c = zelto_Camera.get();
  if (two && Inside(a->position) && Inside(b->position)) {
    float d = glm::length(a->position - b->position);
    if (d > 1e-3f) {
      // In the frame a finger lands, only the distance is recorded, since the stored one belongs
      // to an earlier pinch and would make the view jump. Afterwards spreading by 100 pixels takes
      // a field of view of 30 down to 25.
      if (!a->pressed && !b->pressed) {
        // Spreading the fingers zooms in.
        cinematicCurrentFOV = std::clamp(cinematicCurrentFOV - 0.05f * (d - initialFingerDistance), kMinFov, kMaxFov);
        c->SetFieldOfView(cinematicCurrentFOV);
      }
      initialFingerDistance = d;
    }
  }
  Input* in = Input::Current();
  float wheel = in && !in->wheelOnUi ? in->wheel() * kWheelUnits : 0;
  if (std::fabs(wheel) >= 0.01f) {
    // One notch is 120 units, so it changes the field of view by 1.2.
    cinematicCurrentFOV = std::clamp(cinematicCurrentFOV - 0.01f * wheel, kMinFov, kMaxFov);
    c->SetFieldOfView(cinematicCurrentFOV);
  }
}

void CameraZoomScene::FreePinch(const Finger* a, const Finger* b, bool two) {
  Zelto_Camera* c = zelto_Camera.get();
  if (two && Inside(a->position) && Inside(b->position)) {
    float d = glm::length(a->position - b->position);
    if (a->pressed || b->pressed) {
      initialFingerDistance = d;  // the pinch starts: nothing else this frame
      return;
    }
    // Spreading the fingers brings the camera closer: at distance 5, 50 more pixels give 4.45,
    // which the car's limit raises to 4.7.
    c->TPSDistance = std::clamp(c->TPSDistance - (d - initialFingerDistance) * freeTPSZoomSpeed, freeTPSMinDistance,
                                freeTPSMaxDistance);
    initialFingerDistance = d;
  }
  Input* in = Input::Current();
  // Read outside the touch branch, so the wheel also works with no finger down.
  float wheel = in && !in->wheelOnUi ? in->wheel() * kWheelUnits : 0;
  if (std::fabs(wheel) > 0.01f)
    c->TPSDistance = std::clamp(c->TPSDistance - 0.01f * wheel, freeTPSMinDistance, freeTPSMaxDistance);
}

// Follows the midpoint of the two fingers, whereas the pinch follows their distance. Moving both
// fingers in parallel therefore changes the height and not the zoom.
void CameraZoomScene::HeightDrag(const Finger* a, const Finger* b, bool two) {
  if (!two) {
    isTwoFingerDragging = false;
    return;
  }
  if (!Inside(a->position) || !Inside(b->position)) return;
  Zelto_Camera* c = zelto_Camera.get();
  Vec2 mid = (a->position + b->position) * 0.5f;
  if (a->pressed || b->pressed) {
    isTwoFingerDragging = true;
  } else {
    bool moved = a->delta != Vec2(0) || b->delta != Vec2(0);
    if (!isTwoFingerDragging || !moved) return;
    // A midpoint 40 pixels higher lowers the camera by 0.4, for example from 2.07 to 1.67; steps
    // of one pixel or less are ignored.
    float dy = mid.y - twoFingerPreviousPosition.y;
    // Dragging upward lowers the camera.
    if (std::fabs(dy) > 1) c->TPSHeight = std::clamp(c->TPSHeight - 0.01f * dy, activeMinHeight, activeMaxHeight);
  }
  twoFingerPreviousPosition = mid;
}

void TouchOrbitCamera::Start() {
  Vec3 e = transform().eulerAngles();
  // The names are crossed on purpose of use: x holds the turn about the vertical axis and y the
  // tilt, matching horizontal and vertical finger movement.
  x = e.y;
  y = e.x;
  offset = {0, 0, -distance};
}

void TouchOrbitCamera::LateUpdate() {
  Object* t = target.get();
  Input* in = Input::Current();
  if (!t || !in) return;
  auto touches = Touches();
  // The camera is placed only while exactly one finger is down; otherwise it keeps its last pose.
  if (touches.size() != 1) return;
  const Finger* f = touches[0];
  if (f->delta != Vec2(0)) {
    // With the default speed of 120, a finger movement of 10 pixels turns the camera by 24
    // degrees.
    x += f->delta.x * xSpeed * 0.02f;
    y -= f->delta.y * ySpeed * 0.02f;
    y = y < -360 ? y + 360 : (y > 360 ? y - 360 : y);
    y = std::clamp(y, yMinLimit, yMaxLimit);
  }
  Quat r = Euler(y, x, 0);
  // The offset is turned by the same rotation the camera gets, so the target stays on the camera's
  // own z axis at the distance read in Start.
  transform().SetPositionAndRotation(t->transform().position() + r * offset, r);
}

}  // namespace ravik
