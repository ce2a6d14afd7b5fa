/*
 * Turns pointer events and raw fingers into motion of one showroom camera. UI_MobileScreenDrag
 * receives drags and wheel notches from the interface, while Camera_ZoomGarage polls the fingers
 * on each update, raises its events and then moves the camera. Both orbit through the camera's
 * OnDrag and write its `distance` within the same limits.
 */
#include "game/modification/garage_touch.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/modification/showroom_camera.hpp"

namespace ravik {

void UI_MobileScreenDrag::Awake() {
  // A camera assigned beforehand is kept; otherwise the first one found is taken.
  if (!newRavik_Online_ShowromCam)
    if (World* w = World::Current()) {
      auto cams = w->FindObjectsOfType<NewRavik_Online_ShowromCam>();
      if (!cams.empty()) newRavik_Online_ShowromCam = cams.front();
    }
}

void UI_MobileScreenDrag::OnDrag(const PointerEvent& e) {
  if (auto* c = newRavik_Online_ShowromCam.get()) c->OnDrag(e.delta);
  if (Object* k = kapanacak.get()) k->SetActive(false);
}

void UI_MobileScreenDrag::OnEndDrag(const PointerEvent&) {
  if (Object* k = kapanacak.get()) k->SetActive(true);
}

void UI_MobileScreenDrag::OnScroll(float notches, Vec2) {
  auto* c = newRavik_Online_ShowromCam.get();
  if (!c) return;
  // The step scales with the distance: from 10, one positive notch gives 10 * 0.88 = 8.8.
  c->distance = Clamp(c->distance * (1 - kWheelStep * notches), kShowroomMinDistance, kShowroomMaxDistance);
}

float Camera_ZoomGarage::PinchedDistance(float distance, float oldDistance, float newDistance) {
  // Guards the division below. From distance 8, fingers going from 100 to 200 pixels apart give 4;
  // going to 400 would give 2, which is held at 3.
  if (oldDistance <= 0 || newDistance <= 0) return distance;
  return Clamp(distance * oldDistance / newDistance, kShowroomMinDistance, kShowroomMaxDistance);
}

void Camera_ZoomGarage::UpdateWithTouch() {
  Input* in = Input::Current();
  if (!in) return;
  std::vector<const Finger*> touches;
  for (const Finger& f : in->fingers())
    if (f.touch) touches.push_back(&f);
  if (touches.size() == 1) {
    const Finger& t = *touches.front();
    // A finger landing on the interface does not start a touch here unless `ignoreUI` is set, so
    // its later moves and release are not acted on.
    if (t.pressed && (ignoreUI || !t.onUi)) {
      touch0StartPosition_ = touch0LastPosition_ = t.position;
      touch0StartTime_ = static_cast<float>(Time::time());
      touching_ = true;
      onStartTouch.Invoke(t.position);
    } else if (touching_ && t.down && !t.released && t.delta != Vec2(0)) {
      touch0LastPosition_ = t.position;
      OnSwipe(t.delta);
    } else if (touching_ && t.released) {
      // A tap must be both short and near its start; a release failing either test raises just
      // onEndTouch.
      if (static_cast<float>(Time::time()) - touch0StartTime_ <= maxDurationForTap &&
          glm::length(t.position - touch0StartPosition_) <= maxDistanceForTap)
        onTap.Invoke(t.position);
      onEndTouch.Invoke(t.position);
      // Camera control switched off during a touch comes back here, after the onEndTouch listeners
      // have run.
      cameraControlEnabled = true;
      touching_ = false;
    }
  } else if (touches.size() >= 2) {
    const Finger& a = *touches[0];
    const Finger& b = *touches[1];
    float now = glm::length(a.position - b.position);
    // Last frame's finger gap is rebuilt from the deltas, so no pinch state is kept between
    // frames.
    float before = glm::length((a.position - a.delta) - (b.position - b.delta));
    if (before > 0) OnPinch((a.position + b.position) * 0.5f, before, now, a.delta);
  }
}

void Camera_ZoomGarage::OnSwipe(Vec2 delta) {
  onSwipe.Invoke(delta);
  // The showroom camera orbits by drags; a swipe that reaches here (one that
  // began off the interface) turns the orbit the same way.
  if (controlCamera && cameraControlEnabled)
    if (auto* c = newRavik_Online_ShowromCam.get()) c->OnDrag(delta);
}

void Camera_ZoomGarage::OnPinch(Vec2, float oldDistance, float newDistance, Vec2) {
  onPinch.Invoke(oldDistance, newDistance);
  if (!controlCamera || !cameraControlEnabled) return;
  Camera* c = cam.get();
  // Distance does not change the size of an orthographic picture, so there the pinch ends with its
  // event.
  if (c && c->orthographic) return;
  if (auto* s = newRavik_Online_ShowromCam.get()) s->distance = PinchedDistance(s->distance, oldDistance, newDistance);
}

}  // namespace ravik
